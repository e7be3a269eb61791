// Fixed-point values, whole-number conversions, the leading-number reading
// and the number text forms.
#include "machine/currency.h"
#include "machine/numbertext.h"
#include "machine/vbconv.h"
#include "platform/runtimeerror.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Runs f and returns the number carried by the RuntimeError it throws, or 0 when f returns
// normally; any other exception type passes through to the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// Each case checks four conversions against one row: CLng and CInt share the clng column,
// currencyRaw is the value in ten-thousandths with ties to even, and roundHalfEven must equal clng
// as a double. For example, 2.5 gives 2 because 2 is even, while 2.5001 gives 3; 0.09375 scales to
// 937.5 and ties up to the even 938.
TEST(HalfEvenRounding, WholeNumbersAndFourDecimalsRoundTiesToEven) {
    struct Case { double value; int64_t clng; int64_t currencyRaw; };
    const Case cases[] = {
        {0.5, 0, 5000},          {1.5, 2, 15000},      {2.5, 2, 25000},
        {-0.5, 0, -5000},        {-1.5, -2, -15000},   {-2.5, -2, -25000},
        {2.4999, 2, 24999},      {2.5001, 3, 25001},   {0.03125, 0, 312},   // 312.5 -> 312
        {0.09375, 0, 938},       {-0.03125, 0, -312},  {14.24, 14, 142400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CLng(c.value), c.clng);
        EXPECT_EQ(CInt(c.value), c.clng);
        EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.currencyRaw);
        EXPECT_EQ(roundHalfEven(c.value), double(c.clng));
    }
    // With four digits, 0.03125 ties at the fifth decimal and goes to the even 0.0312; the tie is
    // exact because 0.03125 is 1/32, which a double holds exactly.
    EXPECT_EQ(roundHalfEven(0.03125, 4), 0.0312);
    // CByte also rounds half to even: 254.5 gives 254, and -0.5 rounds to 0, which is in range,
    // whereas -0.6 below rounds to -1 and overflows.
    EXPECT_EQ(CByte(254.5), 254);
    EXPECT_EQ(CByte(-0.5), 0);
    // Int floors instead of truncating, so -1.5 gives -2 while 1.9 gives 1.
    EXPECT_EQ(Int(-1.5), -2.0);
    EXPECT_EQ(Int(1.9), 1.0);
}

// The range is checked after rounding: 2147483647.4 rounds down into range, 2147483647.5 ties up
// to the even 2^31 and overflows, and NaN also raises overflow instead of producing a value.
TEST(HalfEvenRounding, RangeLimitsRaiseOverflow) {
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    EXPECT_EQ(CLng(-2147483648.5), std::numeric_limits<int32_t>::min());   // ties to the even limit
    EXPECT_EQ(errorOf([] { CLng(2147483647.5); }), Err::Overflow);
    EXPECT_EQ(errorOf([] { CLng(-2147483649.0); }), Err::Overflow);
    EXPECT_EQ(errorOf([] { CLng(std::nan("")); }), Err::Overflow);
    // The same pattern holds at the 16-bit limits: -32768.5 ties to the even -32768 and is kept,
    // while 32767.5 ties to the even 32768 and overflows.
    EXPECT_EQ(CInt(-32768.5), -32768);
    EXPECT_EQ(errorOf([] { CInt(32767.5); }), Err::Overflow);
    EXPECT_EQ(errorOf([] { CByte(255.5); }), Err::Overflow);
    EXPECT_EQ(errorOf([] { CByte(-0.6); }), Err::Overflow);
    // 1e39 is beyond the largest float, about 3.4e38, so CSng refuses it.
    EXPECT_EQ(errorOf([] { CSng(1e39); }), Err::Overflow);
    // The add and multiply helpers raise overflow instead of wrapping: -32768 * -1 would be 32768,
    // and 65536 * 32768 is 2^31, one past the Long maximum; -65536 * 32768 is exactly the Long
    // minimum and is allowed.
    EXPECT_EQ(errorOf([] { addInteger(32767, 1); }), Err::Overflow);
    EXPECT_EQ(errorOf([] { mulInteger(-32768, -1); }), Err::Overflow);
    EXPECT_EQ(errorOf([] { addLong(std::numeric_limits<int32_t>::max(), 1); }), Err::Overflow);
    EXPECT_EQ(errorOf([] { mulLong(65536, 32768); }), Err::Overflow);
    EXPECT_EQ(addInteger(-32768, 32767), -1);
    EXPECT_EQ(mulLong(-65536, 32768), std::numeric_limits<int32_t>::min());
}

// Val takes the longest leading number and ignores the rest, giving 0 when no digit starts the
// text. Blanks inside the number are skipped, so "1 000" is 1000. D works as an exponent letter
// like E, and an exponent with no digits is dropped, so "1e" is 1. &H and &O, or a bare &, read
// hex and octal. &HFFFF reads as the 16-bit -1, a trailing & keeps 65535, and &H10000 reads as
// 65536. "1e-400" underflows to 0 without an error.
TEST(LeadingNumber, ValReadsTheLongestNumberPrefix) {
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"2.5 deg", 2.5},   {"abc", 0},         {" -.5", -0.5},     {"", 0},
        {"4000", 4000},     {"1.5 in", 1.5},    {"12abc34", 12},    {"1.2.3", 1.2},
        {"+7", 7},          {"--5", 0},         {"-", 0},           {".", 0},
        {"1.5e3", 1500},    {"1.5D2", 150},     {"2E-1x", 0.2},     {"1e", 1},
        {"1e+", 1},         {"1 000", 1000},    {"\t- 3 .5", -3.5}, {"0.001300", 0.0013},
        {"&H10", 16},       {"&HFFFF", -1},     {"&HFFFF&", 65535}, {"&h1F", 31},
        {"&O17", 15},       {"&17", 15},        {"&H", 0},          {"&H10000", 65536},
        {"1e-400", 0},      {".02", 0.02},      {"3bch", 3},        {"Pin 2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Val(QString::fromLatin1(c.text)), c.value);
    }
    // Overflow raises an error instead of clamping: 1e400 exceeds a double, and &H100000000 needs
    // more than 32 bits.
    EXPECT_EQ(errorOf([] { Val(QStringLiteral("1e400")); }), Err::Overflow);
    EXPECT_EQ(errorOf([] { Val(QStringLiteral("&H100000000")); }), Err::Overflow);
}

// CDbl must consume the whole text apart from surrounding spaces. Trailing units, a second number,
// a lone point or a bare &H give a type mismatch where Val would return the prefix.
TEST(LeadingNumber, WholeTextConversionRefusesAnythingButANumber) {
    EXPECT_EQ(CDbl(QStringLiteral(" 12 ")), 12.0);
    EXPECT_EQ(CDbl(QStringLiteral("-.5")), -0.5);
    EXPECT_EQ(CDbl(QStringLiteral("2.5E+3")), 2500.0);
    EXPECT_EQ(CDbl(QStringLiteral("&H10")), 16.0);
    for (const char* bad : {"2000ms", "abc", "", "1e", ".", "1 2", "&H", "1.2.3"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(errorOf([&] { CDbl(QString::fromLatin1(bad)); }), Err::TypeMismatch);
    }
}

TEST(CurrencyValues, SumsAndProductsAreExact) {
    const Currency tenth = Currency::fromDouble(0.1);
    EXPECT_EQ((tenth + Currency::fromDouble(0.2)).raw(), 3000);
    EXPECT_EQ((Currency::fromInt(4000) * Currency::fromDouble(0.5)).raw(), 20000000);
    EXPECT_EQ((Currency::fromInt(3937) * Currency::fromInt(1)).toDouble(), 3937.0);
    // The exact product is rounded half to even at the fourth decimal.
    EXPECT_EQ((Currency::fromRaw(1) * Currency::fromDouble(0.5)).raw(), 0);        // .00005
    EXPECT_EQ((Currency::fromRaw(3) * Currency::fromDouble(0.5)).raw(), 2);        // .00015
    EXPECT_EQ((Currency::fromRaw(-3) * Currency::fromDouble(0.5)).raw(), -2);
    // Raw 1 times raw 1 is 1 * 1 / 10000, far below half a unit, so it rounds to 0.
    EXPECT_EQ((Currency::fromRaw(1) * Currency::fromRaw(1)).raw(), 0);
    // The intermediate product does not fit 64 bits; the result does.
    const Currency top = Currency::fromRaw(std::numeric_limits<int64_t>::max());
    EXPECT_EQ((top * Currency::fromInt(1)).raw(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ((top * Currency::fromDouble(-0.5)).raw(), -4611686018427387904);   // ...903.5 -> even
    Currency sum;
    for (int i = 0; i < 10; ++i) sum += tenth;
    EXPECT_EQ(sum, Currency::fromInt(1));
    // One raw unit below zero compares less than a default-constructed Currency, which is zero.
    EXPECT_LT(Currency::fromDouble(-0.0001), Currency());
}

// The raw value is bounded by the int64 limits, and negating the minimum has no positive
// counterpart. Conversions refuse values whose scaled raw leaves that range: 1e15 * 10000 is 1e19,
// above about 9.22e18, while -9.2e14 scales to -9.2e18 and fits.
TEST(CurrencyValues, OverflowIsError6) {
    const Currency top = Currency::fromRaw(std::numeric_limits<int64_t>::max());
    const Currency bottom = Currency::fromRaw(std::numeric_limits<int64_t>::min());
    EXPECT_EQ(errorOf([&] { (void)(top + Currency::fromRaw(1)); }), Err::Overflow);
    EXPECT_EQ(errorOf([&] { (void)(bottom - Currency::fromRaw(1)); }), Err::Overflow);
    EXPECT_EQ(errorOf([&] { (void)(-bottom); }), Err::Overflow);
    EXPECT_EQ(errorOf([&] { (void)(top * Currency::fromInt(2)); }), Err::Overflow);
    EXPECT_EQ(errorOf([] { Currency::fromInt(1000000000000000); }), Err::Overflow);
    EXPECT_EQ(errorOf([] { Currency::fromDouble(1e15); }), Err::Overflow);
    EXPECT_EQ(errorOf([] { Currency::fromDouble(std::nan("")); }), Err::Overflow);
    EXPECT_EQ(Currency::fromDouble(-9.2e14).raw(), -9200000000000000000);
}

// Each row holds a form label, a lambda building the text and the expected text. Record forms drop
// the zero before the point and switch to E notation below 0.0001 or from 1e15 up, using at least
// two exponent digits. They keep 15 significant digits for doubles and 7 for singles, so 12345678
// becomes 1.234568E+07. The position form pads the whole part to three digits with five decimals,
// and a value rounding to zero loses its sign. The plain form never uses an exponent.
TEST(NumberTexts, EachFormAsWritten) {
    struct Case { const char* form; std::function<QString()> make; const char* text; };
    const Case cases[] = {
        {"record", [] { return recordNumber(0.125); }, ".125"},
        {"record", [] { return recordNumber(-0.5); }, "-.5"},
        {"record", [] { return recordNumber(14); }, "14"},
        {"record", [] { return recordNumber(0); }, "0"},
        {"record", [] { return recordNumber(-1234.5); }, "-1234.5"},
        {"record", [] { return recordNumber(0.1 + 0.2); }, ".3"},
        {"record", [] { return recordNumber(0.0001); }, ".0001"},
        {"record", [] { return recordNumber(0.00001); }, "1E-05"},
        {"record", [] { return recordNumber(-1.5e-7); }, "-1.5E-07"},
        {"record", [] { return recordNumber(123456789012345.0); }, "123456789012345"},
        {"record", [] { return recordNumber(1e15); }, "1E+15"},
        {"record", [] { return recordNumber(1.0 / 3); }, ".333333333333333"},
        {"record", [] { return recordNumber(1e200); }, "1E+200"},
        {"record single", [] { return recordSingle(0.9999731f); }, ".9999731"},
        {"record single", [] { return recordSingle(1.0f / 3); }, ".3333333"},
        {"record single", [] { return recordSingle(-0.25f); }, "-.25"},
        {"record single", [] { return recordSingle(9.997413f); }, "9.997413"},
        {"record single", [] { return recordSingle(12345678.0f); }, "1.234568E+07"},
        {"position", [] { return positionText(0); }, "000.00000"},
        {"position", [] { return positionText(-1.25); }, "-001.25000"},
        {"position", [] { return positionText(0.9999731f); }, "000.99997"},
        {"position", [] { return positionText(9.997413f); }, "009.99741"},
        {"position", [] { return positionText(1234.5); }, "1234.50000"},
        {"position", [] { return positionText(0.015625); }, "000.01563"},
        {"position", [] { return positionText(-0.000001); }, "000.00000"},
        {"position", [] { return positionText(99.999996); }, "100.00000"},
        {"two decimals", [] { return twoDecimalText(0.995); }, "1"},
        {"two decimals", [] { return twoDecimalText(20.6968); }, "20.7"},
        {"two decimals", [] { return twoDecimalText(-0.25); }, "-0.25"},
        {"two decimals", [] { return twoDecimalText(12.345); }, "12.35"},
        {"two decimals", [] { return twoDecimalText(2.675); }, "2.68"},
        {"two decimals", [] { return twoDecimalText(-0.001); }, "0"},
        {"two decimals", [] { return twoDecimalText(100); }, "100"},
        {"single", [] { return singleText(1.5f); }, "1.5"},
        {"single", [] { return singleText(-0.25f); }, "-0.25"},
        {"single", [] { return singleText(0.1f); }, "0.1"},
        {"single", [] { return singleText(0.9999731f); }, "0.9999731"},
        {"single", [] { return singleText(1e-5f); }, "1E-05"},
        {"double", [] { return doubleText(0.1 + 0.2); }, "0.3"},
        {"double", [] { return doubleText(14.24); }, "14.24"},
        {"double", [] { return doubleText(-2.0 / 3); }, "-0.666666666666667"},
        {"plain", [] { return plainDecimalText(9.99999999962142e-6); }, "0.00000999999999962142"},
        {"plain", [] { return plainDecimalText(-1.5e-7); }, "-0.00000015"},
        {"plain", [] { return plainDecimalText(4.125); }, "4.125"},
        {"plain", [] { return plainDecimalText(1.25e17); }, "125000000000000000"},
        {"plain", [] { return plainDecimalText(0); }, "0"},
        {"currency", [] { return currencyText(Currency::fromDouble(8.5)); }, "8.5"},
        {"currency", [] { return currencyText(Currency()); }, "0"},
        {"currency", [] { return currencyText(Currency::fromDouble(0.02)); }, "0.02"},
        {"currency", [] { return currencyText(Currency::fromDouble(-1.25)); }, "-1.25"},
        {"currency", [] { return currencyText(Currency::fromDouble(14.24)); }, "14.24"},
        {"currency", [] { return currencyText(Currency::fromInt(100)); }, "100"},
        {"currency", [] { return currencyText(Currency::fromRaw(std::numeric_limits<int64_t>::min())); },
         "-922337203685477.5808"},
    };
    // The trace names the form and the expected text so a failing row can be found, since the
    // lambdas print nothing themselves.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.text);
        EXPECT_EQ(c.make(), QString::fromLatin1(c.text));
    }
}

} // namespace
