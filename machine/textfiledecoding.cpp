#include "machine/textfiledecoding.h"
#include "platform/nulbytes.h"
#include "platform/runtimeerror.h"
#include <QDir>
#include <QStringDecoder>
#include <array>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F. The five bytes
// it leaves undefined keep their Latin-1 value, as Windows maps them.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text += QChar(b >= 0x80 && b <= 0x9F ? kWindows1252High[b - 0x80] : char16_t(b));
    }
    return text;
}


// UTF-8 with or without its mark, else the Windows code page.
QString fromUtf8OrCodePage(const QByteArray& bytes) {
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(body);
    return utf8.hasError() ? fromWindows1252(body) : text;
}

// The DOS end-of-file mark: what follows it is no part of the text.
QString untilEndOfFile(QString text) {
    const qsizetype end = text.indexOf(QChar(0x1A));
    if (end >= 0) text.truncate(end);
    return text;
}

} // namespace

QString decodeTextFile(const QByteArray& bytes, const QString& path) {
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    const bool utf16 = littleEndian || bytes.startsWith("\xFE\xFF");
    if (!utf16) {
        // NULs after the end-of-file mark are no part of the text.
        const qsizetype end = bytes.indexOf('\x1A');
        const NulBytes nuls = nulBytesIn(bytes.constData(), size_t(end < 0 ? bytes.size() : end));
        if (nuls.kind == NulBytes::Kind::Utf16LittleEndian || nuls.kind == NulBytes::Kind::Utf16BigEndian)
            raiseError(Err::TypeMismatch,
                       runtimeErrorDescription(Err::TypeMismatch) +
                           QStringLiteral(": %1 holds NUL bytes: it looks like UTF-16 (\"Unicode\") text "
                                          "saved without its byte-order mark, which cannot be read. Save "
                                          "it again as UTF-8, ANSI or Unicode with its mark")
                               .arg(QDir::toNativeSeparators(path)));
        if (nuls.kind == NulBytes::Kind::Stray)
            raiseError(Err::TypeMismatch,
                       runtimeErrorDescription(Err::TypeMismatch) +
                           QStringLiteral(": %1 %2, which is no text. Remove it with an editor, or save the "
                                          "file again as UTF-8, ANSI or Unicode")
                               .arg(QDir::toNativeSeparators(path), QString::fromStdString(nuls.text())));
        return untilEndOfFile(fromUtf8OrCodePage(bytes));
    }
    QStringDecoder fromUtf16(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    return untilEndOfFile(fromUtf16(bytes.mid(2)));
}
