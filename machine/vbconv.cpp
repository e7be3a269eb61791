#include "machine/vbconv.h"
#include "platform/runtimeerror.h"
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int hexDigit(QChar c, int base) {
    int v = -1;
    if (isDigit(c)) v = c.unicode() - '0';
    else if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) v = c.unicode() - 'a' + 10;
    else if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) v = c.unicode() - 'A' + 10;
    return v < base ? v : -1;
}

// A decimal number text converted exactly as written, independent of the
// process locale. Too large is error 6, too small is 0.
double decimalValue(const std::string& text, bool exponentNegative) {
    double value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc()) {
        if (std::isinf(value)) raiseError(Err::Overflow);
        return value;
    }
    long double wide = 0;
    const auto wideResult = std::from_chars(first, last, wide, std::chars_format::general);
    const bool tooLarge = wideResult.ec == std::errc() ? std::fabs(wide) > 1.0L : !exponentNegative;
    if (tooLarge) raiseError(Err::Overflow);
    return 0.0;
}

struct Scan {
    int length = 0;      // characters that make up the number; 0 when none
    double value = 0;
};

// The longest decimal number text at the start of s: sign, digits, one
// point, an exponent (E or D) that counts only when digits follow it.
Scan scanDecimal(const QString& s) {
    int i = 0;
    const int n = s.size();
    std::string text;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        if (s[i] == QLatin1Char('-')) text += '-';
        ++i;
    }
    int digits = 0;
    while (i < n && isDigit(s[i])) { text += char(s[i].unicode()); ++i; ++digits; }
    if (i < n && s[i] == QLatin1Char('.')) {
        text += '.';
        ++i;
        while (i < n && isDigit(s[i])) { text += char(s[i].unicode()); ++i; ++digits; }
    }
    if (digits == 0) return {};
    if (text.back() == '.') text += '0';
    bool exponentNegative = false;
    if (i < n && QStringLiteral("EeDd").contains(s[i])) {
        int j = i + 1;
        std::string exponent = "e";
        if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-'))) {
            exponentNegative = s[j] == QLatin1Char('-');
            if (exponentNegative) exponent += '-';
            ++j;
        }
        const int start = j;
        while (j < n && isDigit(s[j])) { exponent += char(s[j].unicode()); ++j; }
        if (j > start) { text += exponent; i = j; }
    }
    return {i, decimalValue(text, exponentNegative)};
}

// "&H1F", "&O17" or "&17": hexadecimal or octal, four digits' worth read as
// a 16-bit value and more as a 32-bit one (so "&HFFFF" is -1), a trailing
// "&" asking for the 32-bit reading ("&HFFFF&" is 65535).
Scan scanRadix(const QString& s) {
    const int n = s.size();
    if (n < 2 || s[0] != QLatin1Char('&')) return {};
    int i = 1;
    int base = 8;
    if (s[i] == QLatin1Char('H') || s[i] == QLatin1Char('h')) { base = 16; ++i; }
    else if (s[i] == QLatin1Char('O') || s[i] == QLatin1Char('o')) { ++i; }
    uint64_t value = 0;
    int digits = 0;
    while (i < n && hexDigit(s[i], base) >= 0) {
        value = value * base + hexDigit(s[i], base);
        if (value > 0xFFFFFFFFull) raiseError(Err::Overflow);
        ++i;
        ++digits;
    }
    if (digits == 0) return {};
    bool asLong = value > 0xFFFF;
    if (i < n && s[i] == QLatin1Char('&')) { asLong = true; ++i; }
    const double v = asLong ? double(static_cast<int32_t>(static_cast<uint32_t>(value)))
                            : double(static_cast<int16_t>(static_cast<uint16_t>(value)));
    return {i, v};
}

bool isValBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

int64_t roundedWhole(double value, double low, double high) {
    const double r = std::nearbyint(value);   // default rounding mode: ties to even
    if (!(r >= low && r <= high)) raiseError(Err::Overflow);
    return static_cast<int64_t>(r);
}

} // namespace

int32_t CLng(double value) {
    return static_cast<int32_t>(roundedWhole(value, -2147483648.0, 2147483647.0));
}

int16_t CInt(double value) {
    return static_cast<int16_t>(roundedWhole(value, -32768.0, 32767.0));
}

uint8_t CByte(double value) {
    return static_cast<uint8_t>(roundedWhole(value, 0.0, 255.0));
}

float CSng(double value) {
    if (std::isnan(value)) raiseError(Err::Overflow);
    const float f = static_cast<float>(value);
    if (std::isinf(f) && !std::isinf(value)) raiseError(Err::Overflow);
    return f;
}

int16_t addInteger(int16_t a, int16_t b) {
    const int32_t r = int32_t(a) + b;
    if (r < -32768 || r > 32767) raiseError(Err::Overflow);
    return static_cast<int16_t>(r);
}

int16_t mulInteger(int16_t a, int16_t b) {
    const int32_t r = int32_t(a) * b;
    if (r < -32768 || r > 32767) raiseError(Err::Overflow);
    return static_cast<int16_t>(r);
}

int32_t addLong(int32_t a, int32_t b) {
    int32_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) raiseError(Err::Overflow);
    return r;
}

int32_t mulLong(int32_t a, int32_t b) {
    int32_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) raiseError(Err::Overflow);
    return r;
}

double Int(double value) { return std::floor(value); }

double roundHalfEven(double value, int decimals) {
    if (decimals <= 0) return std::nearbyint(value);
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (!std::isfinite(scaled)) return value;   // too large to carry that many decimals
    return std::nearbyint(scaled) / scale;
}

double Val(const QString& text) {
    // The run time's Val drops blanks, tabs and line feeds wherever they
    // stand ("1 000" is 1000) before it looks for the number.
    QString s;
    s.reserve(text.size());
    for (const QChar c : text)
        if (!isValBlank(c)) s += c;
    if (s.startsWith(QLatin1Char('&'))) return scanRadix(s).value;
    return scanDecimal(s).value;
}

double CDbl(const QString& text) {
    const QString s = text.trimmed();
    const Scan scan = s.startsWith(QLatin1Char('&')) ? scanRadix(s) : scanDecimal(s);
    if (scan.length == 0 || scan.length != s.size()) raiseError(Err::TypeMismatch);
    return scan.value;
}
