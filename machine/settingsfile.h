#pragma once
#include "machine/textrecords.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// settings.txt: one record of 28 fields in the program folder.
constexpr int SettingsFieldCount = 28;

QString settingsFilePath();

// The 28 fields of the record as read, quotes removed, before any of them is
// given to a control. Raises 53 when the file is missing and 62 when it holds
// fewer fields, so that a bad file changes no control at all.
QStringList readSettingsFields();

// A field for a check box: a number rounded half to even (#TRUE# and #FALSE#
// count as -1 and 0). Raises 13 when the field is no number and 380 when the
// number is no check-box value (0, 1 or 2).
int checkValueFromField(const QString& field);
// A field for an option button: #TRUE#, #FALSE#, True, False or a number
// (non-zero selected). Raises 13 for anything else.
bool optionValueFromField(const QString& field);

// Writes the record, CR LF, through a temporary file renamed over the old
// one. A read-only settings.txt is kept as it is: error 75.
void writeSettingsFields(const QList<RecordField>& fields);
