#include "lptwatch/parportini.h"
#include "lptwatch/lptplatform.h"
#include "platform/filesave/stagedfile.h"
#include "platform/nulbytes.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

namespace {

const QString kSection = QStringLiteral("misc");

QString& folderOverride() {
    static QString folder;
    return folder;
}

// The failure the operator was last told of, so that the two windows'
// saves at program end on one full disk say it once.
QString& lastReported() {
    static QString text;
    return text;
}

// The file as lptwatch works on it: its lines, each with its own line end
// ("\n", "\r\n", or none on a last line without one), and the encoding it
// is written back in. An 8-bit file is held as Latin-1, one character per
// byte, so lines lptwatch does not own go back byte for byte whatever their
// encoding; UTF-16 (by its byte-order mark) is read as such and written
// back with the same mark.
struct IniFile {
    enum class Encoding { Bytes, Utf16LittleEndian, Utf16BigEndian };
    Encoding encoding = Encoding::Bytes;
    QStringList lines;
    NulBytes nuls;   // an 8-bit file's NUL bytes, which make it no text to rewrite

    QByteArray encoded() const {
        const QString text = lines.join(QString());
        if (encoding == Encoding::Bytes)
            return text.toLatin1();
        const bool little = encoding == Encoding::Utf16LittleEndian;
        QStringEncoder toUtf16(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        const QByteArray body = toUtf16(text);
        return QByteArray(little ? "\xFF\xFE" : "\xFE\xFF") + body;
    }
};

IniFile readFile() {
    IniFile ini;
    QFile file(ParportIni::path());
    if (!file.open(QIODevice::ReadOnly))
        return ini;
    const QByteArray all = file.readAll();
    QString text;
    if (all.startsWith("\xFF\xFE")) {
        ini.encoding = IniFile::Encoding::Utf16LittleEndian;
        text = QStringDecoder(QStringDecoder::Utf16LE)(all.mid(2));
    } else if (all.startsWith("\xFE\xFF")) {
        ini.encoding = IniFile::Encoding::Utf16BigEndian;
        text = QStringDecoder(QStringDecoder::Utf16BE)(all.mid(2));
    } else {
        ini.nuls = nulBytesIn(all.constData(), size_t(all.size()));
        text = QString::fromLatin1(all);
    }
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        ini.lines << text.mid(from, next - from);
        from = next;
    }
    return ini;
}

// A line's text without its line end, for finding sections and keys; the
// names lptwatch looks for are plain ASCII.
QString lineText(const QString& raw) {
    QString t = raw;
    while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r')))
        t.chop(1);
    return t;
}

// "[name]" -> name, else a null string.
QString sectionName(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

bool splitKey(const QString& line, QString* key, QString* value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return false;
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    if (value)
        *value = t.mid(eq + 1).trimmed();
    return true;
}

// Why a file with NUL bytes is kept as it is: UTF-16 without its mark
// would come back half in another encoding, and a stray NUL is no text.
QString nulRefusal(const NulBytes& nuls) {
    if (nuls.kind == NulBytes::Kind::Stray)
        return QStringLiteral("it %1, which is no text").arg(QString::fromStdString(nuls.text()));
    return QStringLiteral("it holds NUL bytes: it looks like UTF-16 (\"Unicode\") text saved without its "
                          "byte-order mark");
}

} // namespace

ParportIni::ParportIni() {
    bool inMisc = false;
    for (const QString& raw : readFile().lines) {
        const QString line = lineText(raw);
        const QString section = sectionName(line);
        if (!section.isNull()) {
            inMisc = section.compare(kSection, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString key, value;
        if (inMisc && splitKey(line, &key, &value))
            values_.append({key, value});
    }
}

int ParportIni::readInteger(const QString& key, int defaultValue) const {
    for (const auto& entry : values_) {
        if (entry.first.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const int value = entry.second.toInt(&ok, 10);
        return ok ? value : defaultValue;
    }
    return defaultValue;
}

bool ParportIni::readBool(const QString& key, bool defaultValue) const {
    return readInteger(key, defaultValue ? 1 : 0) != 0;
}

bool ParportIni::write(const Entries& entries, QString* why) {
    IniFile ini = readFile();
    if (ini.nuls.kind != NulBytes::Kind::None) {
        if (why)
            *why = nulRefusal(ini.nuls);
        return false;
    }
    QStringList& lines = ini.lines;
    // New lines take the line end the file already uses.
    const QString newline = !lines.isEmpty() && lines.first().endsWith(QLatin1String("\r\n"))
                                ? QStringLiteral("\r\n")
                                : QStringLiteral("\n");
    int sectionStart = -1;   // line of "[misc]"
    int sectionEnd = -1;     // one past its last key line
    int nextSection = -1;    // the line of the section after it
    // Each line's text and key, found once: a large file is not searched
    // again for every key.
    QStringList keys;
    keys.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QString text = lineText(lines[i]);
        QString key;
        keys << (splitKey(text, &key, nullptr) ? key : QString());
        if (nextSection >= 0)
            continue;
        const QString section = sectionName(text);
        if (!section.isNull()) {
            if (sectionStart >= 0)
                nextSection = i;
            else if (section.compare(kSection, Qt::CaseInsensitive) == 0)
                sectionStart = i;
        }
    }
    if (sectionStart >= 0) {
        // One past the last non-blank line of the section.
        int end = nextSection < 0 ? int(lines.size()) : nextSection;
        while (end > sectionStart + 1 && lineText(lines[end - 1]).trimmed().isEmpty())
            --end;
        sectionEnd = end;
    }
    // A line gets a line end only when a line of ours comes after it.
    auto endLineBefore = [&](int at) {
        if (at > 0 && !lines[at - 1].endsWith(QLatin1Char('\n')))
            lines[at - 1] += newline;
    };
    if (sectionStart < 0) {
        endLineBefore(int(lines.size()));
        if (!lines.isEmpty() && !lineText(lines.last()).trimmed().isEmpty()) {
            lines << newline;
            keys << QString();
        }
        lines << QStringLiteral("[%1]").arg(kSection) + newline;
        keys << QString();
        sectionStart = int(lines.size()) - 1;
        sectionEnd = int(lines.size());
    }
    for (const auto& entry : entries) {
        const QString line = entry.first + QLatin1Char('=') + QString::number(entry.second);
        bool replaced = false;
        for (int i = sectionStart + 1; i < sectionEnd; ++i) {
            if (!keys[i].isNull() && keys[i].compare(entry.first, Qt::CaseInsensitive) == 0) {
                lines[i] = line + lines[i].mid(lineText(lines[i]).size());
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            endLineBefore(sectionEnd);
            lines.insert(sectionEnd, line + newline);
            keys.insert(sectionEnd, entry.first);
            ++sectionEnd;
        }
    }

    QDir().mkpath(QFileInfo(path()).absolutePath());
    // A file that exists keeps its mode; a new one gets the usual mode.
    const QFileInfo info(path());
    const QFileDevice::Permissions mode =
        info.isFile() ? info.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser)
                      : QFileDevice::Permissions();
    const DiskRefusal refused = replaceWholeFile(path(), ini.encoded(), mode);
    if (refused && why)
        *why = refused.reason();
    return !refused;
}

QString ParportIni::writeFailure(const QString& why) {
    return QStringLiteral("Unable to write the settings file %1 (%2). The file is kept as it was.")
        .arg(QDir::toNativeSeparators(path()), why);
}

void ParportIni::save(const Entries& entries) {
    QString why;
    if (write(entries, &why)) {
        lastReported().clear();
        return;
    }
    const QString failure = writeFailure(why);
    if (failure == lastReported())
        return;
    lastReported() = failure;
    lptPlatform().message(failure, QStringLiteral("LptWatch"));
}

QString ParportIni::path() {
    QString folder = folderOverride();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(folder).filePath(QStringLiteral("parport.ini"));
}

void ParportIni::setFolder(const QString& folder) {
    folderOverride() = folder;
    lastReported().clear();
}
