#include "lptwatch/parportini.h"
#include "platform/filesave/stagedfile.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {

const QString kSection = QStringLiteral("misc");

QString& folderOverride() {
    static QString folder;
    return folder;
}

// The file's lines as they are on the disk, each with its own line end
// ("\n", "\r\n", or none on a last line without one): lines lptwatch does
// not own are written back byte for byte, whatever their encoding.
QList<QByteArray> readRawLines() {
    QFile file(ParportIni::path());
    QList<QByteArray> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QByteArray all = file.readAll();
    qsizetype from = 0;
    while (from < all.size()) {
        const qsizetype end = all.indexOf('\n', from);
        const qsizetype next = end < 0 ? all.size() : end + 1;
        lines << all.mid(from, next - from);
        from = next;
    }
    return lines;
}

// A line's text without its line end, for finding sections and keys; the
// names lptwatch looks for are plain ASCII.
QString lineText(const QByteArray& raw) {
    QByteArray t = raw;
    while (t.endsWith('\n') || t.endsWith('\r'))
        t.chop(1);
    return QString::fromLatin1(t);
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

// UTF-16 text saved without its byte-order mark: every other byte is NUL,
// nothing of it reads as a key, and rewritten it would come back half in
// another encoding. write() keeps such a file as it is and fails.
bool looksLikeUtf16WithoutMark() {
    QFile file(ParportIni::path());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    return !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF") && bytes.contains('\0');
}

} // namespace

ParportIni::ParportIni() {
    bool inMisc = false;
    for (const QByteArray& raw : readRawLines()) {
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
    QList<QByteArray> lines = readRawLines();
    // New lines take the line end the file already uses.
    const QByteArray newline = !lines.isEmpty() && lines.first().endsWith("\r\n") ? "\r\n" : "\n";
    int sectionStart = -1;   // line of "[misc]"
    int sectionEnd = -1;     // one past its last key line
    if (looksLikeUtf16WithoutMark()) {
        if (why)
            *why = QStringLiteral("it holds NUL bytes: it looks like UTF-16 (\"Unicode\") text saved without its "
                                  "byte-order mark");
        return false;
    }
    for (int i = 0; i < lines.size(); ++i) {
        const QString text = lineText(lines[i]);
        const QString section = sectionName(text);
        if (!section.isNull()) {
            if (sectionStart >= 0)
                break;
            if (section.compare(kSection, Qt::CaseInsensitive) == 0) {
                sectionStart = i;
                sectionEnd = i + 1;
            }
            continue;
        }
        if (sectionStart >= 0 && !text.trimmed().isEmpty())
            sectionEnd = i + 1;
    }
    // A line gets a line end only when a line of ours comes after it.
    auto endLineBefore = [&](int at) {
        if (at > 0 && !lines[at - 1].endsWith('\n'))
            lines[at - 1] += newline;
    };
    if (sectionStart < 0) {
        endLineBefore(lines.size());
        if (!lines.isEmpty() && !lineText(lines.last()).trimmed().isEmpty())
            lines << newline;
        lines << QStringLiteral("[%1]").arg(kSection).toLatin1() + newline;
        sectionStart = lines.size() - 1;
        sectionEnd = lines.size();
    }
    for (const auto& entry : entries) {
        const QByteArray line = (entry.first + QLatin1Char('=') + QString::number(entry.second)).toLatin1();
        bool replaced = false;
        for (int i = sectionStart + 1; i < sectionEnd; ++i) {
            QString key;
            if (splitKey(lineText(lines[i]), &key, nullptr)
                && key.compare(entry.first, Qt::CaseInsensitive) == 0) {
                lines[i] = line + lines[i].mid(lineText(lines[i]).size());
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            endLineBefore(sectionEnd);
            lines.insert(sectionEnd++, line + newline);
        }
    }

    QDir().mkpath(QFileInfo(path()).absolutePath());
    QByteArray content;
    for (const QByteArray& line : lines)
        content += line;
    // A file that exists keeps its mode; a new one gets the usual mode.
    const QFileInfo info(path());
    const QFileDevice::Permissions mode =
        info.isFile() ? info.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser)
                      : QFileDevice::Permissions();
    const DiskRefusal refused = replaceWholeFile(path(), content, mode);
    if (refused && why)
        *why = refused.reason();
    return !refused;
}

QString ParportIni::writeFailure(const QString& why) {
    return QStringLiteral("Unable to write the settings file %1 (%2). The file is kept as it was.")
        .arg(QDir::toNativeSeparators(path()), why);
}

QString ParportIni::path() {
    QString folder = folderOverride();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(folder).filePath(QStringLiteral("parport.ini"));
}

void ParportIni::setFolder(const QString& folder) { folderOverride() = folder; }
