/*
 * Finds settings.txt in the program folder and converts its fields. Reading always returns
 * SettingsFieldCount strings, and two converters turn a field into a check-box value or an
 * option-button state.
 */
#include "machine/settingsfile.h"
#include "machine/vbconv.h"
#include "platform/programfolder.h"
#include "platform/runtimeerror.h"

namespace {
// Raised for a check value outside 0 to 2.
constexpr int InvalidPropertyValue = 380;

// Matches only #TRUE# and #FALSE#, trimmed and ignoring case; any other text returns false and
// leaves *value as it was.
bool isBooleanLiteral(const QString& field, bool* value) {
    const QString t = field.trimmed();
    if (t.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0) { *value = true; return true; }
    if (t.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0) { *value = false; return true; }
    return false;
}
}

QString settingsFilePath() { return programFile(QStringLiteral("settings.txt")); }

QStringList readSettingsFields() {
    RecordReader reader(settingsFilePath());
    QStringList fields;
    // Reads exactly this many strings and ignores anything after them.
    for (int i = 0; i < SettingsFieldCount; ++i) fields << reader.readString();
    return fields;
}

int checkValueFromField(const QString& field) {
    bool b = false;
    // #TRUE# becomes -1, which the range check then rejects with 380, so #FALSE# is the only
    // literal that passes.
    const int value = isBooleanLiteral(field, &b) ? (b ? -1 : 0) : CInt(CDbl(field));
    if (value < 0 || value > 2) raiseError(InvalidPropertyValue);
    return value;
}

bool optionValueFromField(const QString& field) {
    bool b = false;
    if (isBooleanLiteral(field, &b)) return b;
    const QString t = field.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    // Any other text goes through CDbl, and any non-zero number selects the button.
    return CDbl(field) != 0.0;
}

void writeSettingsFields(const QList<RecordField>& fields) {
    writeRecordFile(settingsFilePath(), {fields});
}
