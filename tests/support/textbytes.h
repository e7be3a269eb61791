#pragma once
#include <QByteArray>
#include <QString>

// The bytes of `text` as Notepad saves "Unicode": UTF-16 after its
// byte-order mark, little-endian unless asked otherwise.
inline QByteArray utf16WithMark(const QString& text, bool littleEndian = true) {
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}
