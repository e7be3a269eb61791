/*
 * Converts between byte values and the texts of the register table: binary strings, three-digit
 * hexadecimal addresses, hex and binary parsing, strict 32-bit decimal parsing, and rate texts in
 * seconds.
 */
#include "lptwatch/valuetext.h"
#include <cmath>

QString ByteToBinary(uint8_t value) {
    QString text;
    for (int bit = 7; bit >= 0; --bit)
        text += (value >> bit) & 1 ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

QString AddressText(uint16_t address) {
    // A field width of 3 with zero fill pads short values, so 0x78 gives "078"; wider values keep
    // all their digits.
    return QStringLiteral("%1").arg(address, 3, 16, QLatin1Char('0')).toUpper();
}

namespace {
int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}
} // namespace

uint8_t HexTextToByte(const QString& text) {
    unsigned value = 0;
    for (QChar c : text) {
        const int digit = hexDigit(c);
        if (digit < 0)
            break;
        // The mask at each digit keeps the value below 256, so a long text cannot overflow; the
        // result equals its last two hex digits.
        value = (value * 16 + unsigned(digit)) & 0xFF;
    }
    return uint8_t(value);
}

uint8_t BinaryTextToByte(const QString& text) {
    const QString last = text.right(8);
    unsigned value = 0;
    for (int i = 0; i < last.size(); ++i)
        if (last[i] == QLatin1Char('1'))
            value |= 1u << (last.size() - 1 - i);
    return uint8_t(value);
}

bool DecimalTextToInt(const QString& text, int* value) {
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    if (i >= text.size())
        return false;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // Any other character, trailing blanks included, rejects the whole text.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        magnitude = magnitude * 10 + (c.unicode() - '0');
        // 2147483648 is let through so that "-2147483648" parses; the positive case is refused
        // below.
        if (magnitude > 2147483648LL)
            return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > 2147483647LL)
        return false;
    *value = int(signedValue);
    return true;
}

QString InvalidIntegerMessage(const QString& text) {
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

int RateTextToMs(const QString& text) {
    const int blank = text.indexOf(QLatin1Char(' '));
    const QString seconds = blank < 0 ? text : text.left(blank);
    return int(std::lround(seconds.toDouble() * 1000.0));
}

QString UnknownValueText(int digits) { return QString(digits, QLatin1Char('?')); }
