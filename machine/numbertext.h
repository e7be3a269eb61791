#pragma once
#include <QString>

// Number texts the programs show or write; one function per form.

// Record form of a number (Write #): no leading zero below one, shortest
// text that reads back to the same value: ".125", "-.5", "14", "1E-05".
QString recordNumber(double value);
// The same for a 32-bit float (seven significant digits).
QString recordSingle(float value);
// "000.00000": at least three integer digits, exactly five decimals,
// rounded; a minus sign in front of negatives ("-001.25000").
QString positionText(double value);
// Two decimals, rounded half away from zero as Format does ("12.35").
QString twoDecimalText(double value);
// CStr of a 32-bit float: up to seven significant digits, no trailing zeros.
QString singleText(float value);
// CStr of a double: up to fifteen significant digits, no trailing zeros.
QString doubleText(double value);
