#pragma once
#include <QString>

// Number texts the programs show or write; one function per form.

// Record form of a number (Write #): no leading zero below one, up to
// fifteen significant digits, exponent form below 1E-04 and from 1E+15 on:
// ".125", "-.5", "14", "1E-05".
QString recordNumber(double value);
// The same for a 32-bit float (seven significant digits).
QString recordSingle(float value);
// "000.00000": at least three integer digits, exactly five decimals,
// rounded; a minus sign in front of negatives ("-001.25000").
QString positionText(double value);
// Rounded to two decimals, half away from zero as Format does, written
// without trailing zeros, with a leading zero below one ("12.35", "20.7",
// "1" for 0.995, "-0.25").
QString twoDecimalText(double value);
// CStr of a 32-bit float: up to seven significant digits, no trailing zeros.
QString singleText(float value);
// CStr of a double: up to fifteen significant digits, no trailing zeros.
QString doubleText(double value);
// The same digits always as plain decimals, never in exponent form
// ("0.00000999999999962142", "1230000000000000000").
QString plainDecimalText(double value);
