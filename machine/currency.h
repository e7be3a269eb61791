#pragma once
#include <QString>
#include <compare>
#include <cstdint>

// Fixed-point number with exactly four decimals: the value times 10000 in a
// 64-bit integer. Sums, differences and products are exact; results that do
// not fit raise run-time error 6 (Overflow).
class Currency {
public:
    constexpr Currency() = default;
    // Rounds half to even at the fourth decimal; error 6 outside the range.
    static Currency fromDouble(double value);
    static constexpr Currency fromRaw(int64_t tenThousandths) { Currency c; c.raw_ = tenThousandths; return c; }
    static Currency fromInt(int64_t whole);

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / 10000.0; }

    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator-() const;
    Currency operator*(Currency other) const;   // exact product rounded half to even at four decimals
    Currency& operator+=(Currency other) { return *this = *this + other; }
    Currency& operator-=(Currency other) { return *this = *this - other; }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    int64_t raw_ = 0;
};

// The plain text of a fixed-point value, as CStr gives it: no trailing zeros,
// no decimal point for whole values, a leading zero below one ("8.5", "0",
// "0.02", "-1.25").
QString currencyText(Currency value);
