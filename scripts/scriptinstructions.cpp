/*
 * Gives an instruction word its field count, word included; any other word, or a word in different
 * case, gives 0.
 */
#include "scripts/scriptinstructions.h"

int scriptInstructionFields(const QString& word) {
    if (word == QLatin1String("move")) return 4;
    if (word == QLatin1String("angle")) return 7;
    if (word == QLatin1String("pause") || word == QLatin1String("cut") || word == QLatin1String("speed"))
        return 2;
    return 0;
}
