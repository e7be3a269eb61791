#pragma once
#include <QString>
#include <cstdint>

// Whole-number conversions: round half to even, range-checked; a value out
// of range raises run-time error 6 (Overflow).
int32_t CLng(double value);
int16_t CInt(double value);
uint8_t CByte(double value);
// A double narrowed to a 32-bit float; error 6 beyond the float's range.
float CSng(double value);
// 16-bit and 32-bit arithmetic with the overflow check of the original run
// time (error 6 when the result does not fit).
int16_t addInteger(int16_t a, int16_t b);
int16_t mulInteger(int16_t a, int16_t b);
int32_t addLong(int32_t a, int32_t b);
int32_t mulLong(int32_t a, int32_t b);
// Int(): the largest whole number not above the value.
double Int(double value);
// Rounds to a given number of decimals, half to even (Round()).
double roundHalfEven(double value, int decimals = 0);

// The leading-number reading of typed text: optional blanks, sign, digits,
// one decimal point, an optional exponent; the longest such prefix counts
// and text without one is 0 ("2.5 deg" is 2.5, "abc" is 0, " -.5" is -0.5,
// "&H10" is 16 as the original run time reads it).
double Val(const QString& text);

// The whole text converted to a number, as CDbl of a string does: blanks at
// either end are allowed, anything else that is not part of one number text
// (an empty text, "2000ms", "abc") raises run-time error 13 (Type mismatch).
double CDbl(const QString& text);
