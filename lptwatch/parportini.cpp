#include "lptwatch/parportini.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>

namespace {

const QString kSection = QStringLiteral("misc");

QString& folderOverride() {
    static QString folder;
    return folder;
}

QStringList readLines() {
    QFile file(ParportIni::path());
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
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
    for (const QString& line : readLines()) {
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

bool ParportIni::write(const Entries& entries) {
    QStringList lines = readLines();
    int sectionStart = -1;   // line of "[misc]"
    int sectionEnd = -1;     // one past its last key line
    if (looksLikeUtf16WithoutMark())
        return false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString section = sectionName(lines[i]);
        if (!section.isNull()) {
            if (sectionStart >= 0)
                break;
            if (section.compare(kSection, Qt::CaseInsensitive) == 0) {
                sectionStart = i;
                sectionEnd = i + 1;
            }
            continue;
        }
        if (sectionStart >= 0 && !lines[i].trimmed().isEmpty())
            sectionEnd = i + 1;
    }
    if (sectionStart < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QStringLiteral("[%1]").arg(kSection);
        sectionStart = lines.size() - 1;
        sectionEnd = lines.size();
    }
    for (const auto& entry : entries) {
        const QString line = entry.first + QLatin1Char('=') + QString::number(entry.second);
        bool replaced = false;
        for (int i = sectionStart + 1; i < sectionEnd; ++i) {
            QString key;
            if (splitKey(lines[i], &key, nullptr)
                && key.compare(entry.first, Qt::CaseInsensitive) == 0) {
                lines[i] = line;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            lines.insert(sectionEnd++, line);
    }

    QDir().mkpath(QFileInfo(path()).absolutePath());
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (const QString& line : lines)
        out << line << '\n';
    out.flush();
    return file.commit();
}

QString ParportIni::path() {
    QString folder = folderOverride();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(folder).filePath(QStringLiteral("parport.ini"));
}

void ParportIni::setFolder(const QString& folder) { folderOverride() = folder; }
