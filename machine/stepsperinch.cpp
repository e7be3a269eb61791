/*
 * Decides whether a steps-per-inch value can drive the machine, and words Machine Setup's refusal
 * of it.
 */
#include "machine/stepsperinch.h"
#include "machine/setupnumbers.h"

bool stepsPerInchDrives(int32_t stepsPerInch) { return stepsPerInch > 0; }

QString stepsPerInchRefusedText(const QString& boxText) {
    return numbersRefusedAtDone({stepsPerInchOutOfRange(QStringLiteral("Steps per inch"), boxText)});
}
