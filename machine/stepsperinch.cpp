#include "machine/stepsperinch.h"

bool stepsPerInchDrives(int32_t stepsPerInch) { return stepsPerInch > 0; }

QString stepsPerInchRefusedText(const QString& boxText) {
    return QStringLiteral("Steps per inch must be a number greater than 0; the box \"Steps per inch\" "
                          "holds \"%1\". Enter the machine's steps per inch and press Done again. "
                          "Nothing has been saved, and the machine keeps its setup.")
        .arg(boxText);
}
