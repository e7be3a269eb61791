#include "machine/numbertext.h"
#include <charconv>
#include <cmath>
#include <string>

namespace {

// A value as `count` significant decimal digits d1 d2 ... with the value
// d1.d2d3... x 10^exponent. The run time forms every number text from these
// digits, so a value like 0.995 counts as the 0.995 it was typed as.
struct Digits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Digits significantDigits(double value, int count) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, count - 1);
    const std::string text(buffer, result.ptr);
    Digits d;
    d.negative = std::signbit(value);
    const auto e = text.find('e');
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits += text[i];
    d.exponent = std::stoi(text.substr(e + 1));
    return d;
}

bool isZero(const std::string& digits) { return digits.find_first_not_of('0') == std::string::npos; }

// Up to `precision` significant digits, no trailing zeros, exponent form
// ("1E-05", "1.5E+20") outside the range the run time writes plainly unless
// `plain` asks for decimals throughout.
QString generalText(double value, int precision, bool leadingZero, bool plain = false) {
    if (value == 0 || std::isnan(value) || std::isinf(value)) {
        if (value == 0) return QStringLiteral("0");
        return QString::number(value);
    }
    Digits d = significantDigits(value, precision);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    std::string text;
    if (!plain && (d.exponent < -4 || d.exponent >= precision)) {
        text = d.digits.substr(0, 1);
        if (d.digits.size() > 1) text += '.' + d.digits.substr(1);
        const int e = std::abs(d.exponent);
        text += d.exponent < 0 ? "E-" : "E+";
        if (e < 10) text += '0';
        text += std::to_string(e);
    } else if (d.exponent >= 0) {
        const size_t whole = size_t(d.exponent) + 1;
        if (d.digits.size() <= whole) {
            text = d.digits + std::string(whole - d.digits.size(), '0');
        } else {
            text = d.digits.substr(0, whole) + '.' + d.digits.substr(whole);
        }
    } else {
        text = std::string(leadingZero ? "0." : ".") + std::string(size_t(-d.exponent - 1), '0') + d.digits;
    }
    if (d.negative) text.insert(text.begin(), '-');
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Adds one to a string of decimal digits.
void increment(std::string& n) {
    for (auto it = n.rbegin(); it != n.rend(); ++it) {
        if (*it != '9') { ++*it; return; }
        *it = '0';
    }
    n.insert(n.begin(), '1');
}

// Fixed-point text as Format writes it: the value rounded half away from
// zero at `decimals` places, at least `minWhole` integer digits; a minus sign
// only when something non-zero remains after rounding.
QString fixedText(double value, int decimals, int minWhole, bool dropTrailingZeros) {
    std::string n = "0";   // the value times 10^decimals, rounded, without sign
    bool negative = false;
    if (value != 0 && std::isfinite(value)) {
        const Digits d = significantDigits(value, 15);
        negative = d.negative;
        const int keep = d.exponent + 1 + decimals;   // digits left of the rounding place
        const int len = int(d.digits.size());
        if (keep == 0) {
            n = d.digits[0] >= '5' ? "1" : "0";
        } else if (keep > 0) {
            n = keep <= len ? d.digits.substr(0, size_t(keep)) : d.digits + std::string(size_t(keep - len), '0');
            if (keep < len && d.digits[size_t(keep)] >= '5') increment(n);
        }
    }
    if (n.size() < size_t(decimals + minWhole)) n.insert(0, size_t(decimals + minWhole) - n.size(), '0');
    std::string whole = n.substr(0, n.size() - size_t(decimals));
    std::string fraction = n.substr(n.size() - size_t(decimals));
    if (dropTrailingZeros)
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string text = fraction.empty() ? whole : whole + '.' + fraction;
    if (negative && !isZero(n)) text.insert(text.begin(), '-');
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace

QString recordNumber(double value) { return generalText(value, 15, false); }

QString recordSingle(float value) { return generalText(value, 7, false); }

QString positionText(double value) { return fixedText(value, 5, 3, false); }

QString twoDecimalText(double value) { return fixedText(value, 2, 1, true); }

QString singleText(float value) { return generalText(value, 7, true); }

QString doubleText(double value) { return generalText(value, 15, true); }

QString plainDecimalText(double value) { return generalText(value, 15, true, true); }
