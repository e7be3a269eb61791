/*
 * Defines the run-time error exception and the table of standard messages for its numbers. A
 * RuntimeError carries a number and a description, with its what_ text built once as "number:
 * description" in UTF-8. raiseError throws one with either the table's text or a description the
 * caller gives.
 */
#include "platform/runtimeerror.h"
#include <QHash>

RuntimeError::RuntimeError(int number)
    : RuntimeError(number, runtimeErrorDescription(number)) {}

RuntimeError::RuntimeError(int number, QString description)
    : number_(number), description_(std::move(description)),
      what_(QStringLiteral("%1: %2").arg(number).arg(description_).toUtf8()) {}

QString runtimeErrorDescription(int number) {
    static const QHash<int, QString> texts = {
        {3, QStringLiteral("Return without GoSub")},
        {5, QStringLiteral("Invalid procedure call or argument")},
        {6, QStringLiteral("Overflow")},
        {7, QStringLiteral("Out of memory")},
        {9, QStringLiteral("Subscript out of range")},
        {11, QStringLiteral("Division by zero")},
        {13, QStringLiteral("Type mismatch")},
        {48, QStringLiteral("Error in loading DLL")},
        {52, QStringLiteral("Bad file name or number")},
        {53, QStringLiteral("File not found")},
        {54, QStringLiteral("Bad file mode")},
        {55, QStringLiteral("File already open")},
        {57, QStringLiteral("Device I/O error")},
        {58, QStringLiteral("File already exists")},
        {61, QStringLiteral("Disk full")},
        {62, QStringLiteral("Input past end of file")},
        {68, QStringLiteral("Device unavailable")},
        {70, QStringLiteral("Permission denied")},
        {71, QStringLiteral("Disk not ready")},
        {75, QStringLiteral("Path/File access error")},
        {76, QStringLiteral("Path not found")},
        {380, QStringLiteral("Invalid property value")},
        {453, QStringLiteral("Specified DLL function not found")},
        {32755, QStringLiteral("Cancel was selected.")},
        {Err::PortNotSet, QStringLiteral("No parallel port is set: choose the port in Machine Setup and press Done")},
    };
    // A number missing from the table gets the generic text, never an empty string.
    return texts.value(number, QStringLiteral("Application-defined or object-defined error"));
}

void raiseError(int number) { throw RuntimeError(number); }
void raiseError(int number, const QString& description) { throw RuntimeError(number, description); }
