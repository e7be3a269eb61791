#include "machine/currency.h"
#include "platform/runtimeerror.h"
#include <cmath>
#include <limits>

namespace {
constexpr int64_t kScale = 10000;

int64_t checkedRaw(__int128 value) {
    if (value > std::numeric_limits<int64_t>::max() || value < std::numeric_limits<int64_t>::min())
        raiseError(Err::Overflow);
    return static_cast<int64_t>(value);
}

// Quotient of n / d (d > 0) rounded half to even.
__int128 divideHalfEven(__int128 n, __int128 d) {
    __int128 q = n / d;
    __int128 r = n % d;            // same sign as n
    if (r < 0) { r += d; q -= 1; } // now 0 <= r < d, q = floor
    const __int128 twice = 2 * r;
    if (twice > d || (twice == d && (q & 1) != 0)) q += 1;
    return q;
}
}

Currency Currency::fromDouble(double value) {
    // The scaled value is formed in double arithmetic and then rounded to a
    // whole number of ten-thousandths, ties to even, as CCur does.
    const double scaled = std::nearbyint(value * static_cast<double>(kScale));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0))
        raiseError(Err::Overflow);
    return fromRaw(static_cast<int64_t>(scaled));
}

Currency Currency::fromInt(int64_t whole) {
    return fromRaw(checkedRaw(static_cast<__int128>(whole) * kScale));
}

Currency Currency::operator+(Currency other) const {
    return fromRaw(checkedRaw(static_cast<__int128>(raw_) + other.raw_));
}

Currency Currency::operator-(Currency other) const {
    return fromRaw(checkedRaw(static_cast<__int128>(raw_) - other.raw_));
}

Currency Currency::operator-() const {
    return fromRaw(checkedRaw(-static_cast<__int128>(raw_)));
}

Currency Currency::operator*(Currency other) const {
    const __int128 product = static_cast<__int128>(raw_) * other.raw_;   // fits: |a*b| < 2^126
    return fromRaw(checkedRaw(divideHalfEven(product, kScale)));
}

QString currencyText(Currency value) {
    const int64_t raw = value.raw();
    const bool negative = raw < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    QString text = QString::number(magnitude / kScale);
    uint64_t fraction = magnitude % kScale;
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return negative ? QLatin1Char('-') + text : text;
}
