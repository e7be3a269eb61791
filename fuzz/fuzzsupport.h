#pragma once
// What every fuzz target shares: a private folder for the readers that take
// a file name, and the one place each input is written to.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

inline const QTemporaryDir& fuzzFolder() {
    static const QTemporaryDir folder;
    return folder;
}

// Writes the input as the named file of the fuzz folder; returns its path.
inline QString writeInput(const uint8_t* data, size_t size, const QString& name) {
    const QString path = QDir(fuzzFolder().path()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) abort();
    if (file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
        static_cast<qint64>(size))
        abort();
    return path;
}

inline QByteArray inputBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
