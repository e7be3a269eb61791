/*
 * Checks Machine Setup box texts against the ranges their values must fit, derives the speed
 * slider maximum and words the out-of-range messages. The range checks return nullopt instead of
 * raising, so a caller can collect every bad box before it reports.
 */
#include "machine/setupnumbers.h"
#include "machine/stepsperinch.h"
#include "machine/vbconv.h"
#include "platform/runtimeerror.h"
#include <limits>

namespace {
// Beyond this, 120000 / steps per inch no longer fits the slider's 16 bits.
constexpr int32_t kFewestStepsPerInch = 4;
}

std::optional<int32_t> stepsPerInchInRange(const QString& boxText) {
    int32_t steps = 0;
    try {
        // Val takes the text's leading number; a CLng conversion error is treated as out of range
        // instead of being passed on.
        steps = CLng(Val(boxText));
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    // Rejects any value that stepsPerInchDrives refuses and any value below 4.
    if (!stepsPerInchDrives(steps) || steps < kFewestStepsPerInch) return std::nullopt;
    return steps;
}

int16_t speedSliderMaxFor(int32_t stepsPerInch) {
    // Int drops the fraction: 4000 gives 30, and 7000 gives 17.14, which becomes 17. Only values
    // that have already passed the range check come here.
    return CInt(Int((60000.0 / static_cast<double>(stepsPerInch)) * 2));
}

std::optional<Currency> lengthInRange(const QString& boxText) {
    try {
        // A value that Currency cannot hold raises, and that error becomes nullopt here.
        return Currency::fromDouble(Val(boxText));
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

QString stepsPerInchOutOfRange(const QString& boxName, const QString& boxText) {
    // The message states the upper bound as the largest int32.
    return QStringLiteral("The box \"%1\" holds \"%2\": steps per inch must be a whole number from %3 to %4.")
        .arg(boxName, boxText)
        .arg(kFewestStepsPerInch)
        .arg(std::numeric_limits<int32_t>::max());
}

QString lengthOutOfRange(const QString& boxName, const QString& boxText) {
    return QStringLiteral("The box \"%1\" holds \"%2\": a length must be a number from "
                          "-922337203685477 to 922337203685477 inches.")
        .arg(boxName, boxText);
}

QString numbersRefusedAtDone(const QStringList& outOfRange) {
    return outOfRange.join(QLatin1Char(' ')) +
           QStringLiteral(" Correct it and press Done again. Nothing has been saved, and the machine "
                          "keeps its setup.");
}

QString numbersReportedAtLoad(const QStringList& outOfRange) {
    return QStringLiteral("settings.txt holds a number out of range. ") + outOfRange.join(QLatin1Char(' ')) +
           QStringLiteral(" That value is not put in force; the other settings are. Correct the box in "
                          "Machine Setup and press Done.");
}
