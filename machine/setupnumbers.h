#pragma once
#include "machine/currency.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The numbers of Machine Setup the machine runs with, and the one rule for
// all of them: a box's leading number is put in force only when it, and
// what is derived from it, fit where they are kept. Done refuses a box out
// of range before anything is written; a settings.txt that holds one (made
// by hand, or by an earlier version) is reported at its load, that box's
// value is not put in force and every other number is. A value out of
// range would otherwise stop the setup half applied, at every start.

// Steps per inch: a Long above 0 (one that drives the machine) whose speed
// slider maximum, 120000 / steps per inch, fits the slider's 16 bits: from
// 4 up.
std::optional<int32_t> stepsPerInchInRange(const QString& boxText);
// The speed slider maximum of steps per inch in range.
int16_t speedSliderMaxFor(int32_t stepsPerInch);
// A length in inches (kerf, foam allowances, lead-in amount): fixed-point
// with four decimals.
std::optional<Currency> lengthInRange(const QString& boxText);

// How a message says that a box holds a number out of range, and what the
// range is: one sentence per box.
QString stepsPerInchOutOfRange(const QString& boxName, const QString& boxText);
QString lengthOutOfRange(const QString& boxName, const QString& boxText);

// Done's refusal and the load's report of the boxes out of range, each
// given by one of the sentences above.
QString numbersRefusedAtDone(const QStringList& outOfRange);
QString numbersReportedAtLoad(const QStringList& outOfRange);
