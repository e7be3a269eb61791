#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

// The fields of a script line: split at every comma, nothing trimmed; an
// empty line has no fields.
QStringList scriptFields(const QString& line);

// What is wrong with a script line, the first failing test deciding.
enum class ScriptFault {
    None,
    TooFewFields,       // fewer fields than the instruction reads
    NoInstruction,
    BadSpeed,
    NoCutFile,          // empty path
    CompanionFile,      // a path naming a Count or DAT Information File (.ct2, .ct3)
    NoCountFile,
    UnknownAxis,
    UnknownDirection,
    BadTravel,
    BadPause,
};

// How a pause value is read: the editor reads the leading number of the
// field, the runner converts the whole field (a field that is no number
// text raises error 13).
enum class PauseReading { LeadingNumber, WholeField };

// The rules of the line check, without any message. May raise a run-time
// error (a pause too large for a whole number, a pause field that is no
// number with PauseReading::WholeField).
ScriptFault scriptLineFault(const QString& line, PauseReading pause = PauseReading::LeadingNumber);

// The line check of the editor: passes, or shows the fault's message (OK,
// no title) and fails. Raises what scriptLineFault raises.
bool CheckScriptLine(const QString& text);

// The editor's message for a fault.
QString scriptFaultMessage(ScriptFault fault);

// A pause field as whole milliseconds, rounded half to even.
int32_t pauseMilliseconds(const QString& field, PauseReading reading);

// The Count File beside a cut line's Cut File, named as a saved set names
// it (c:\cuts\wing.ct1 gives c:\cuts\wing.ct2, UP.CT1 gives UP.CT2); empty
// for a path too short to hold an extension.
QString scriptCountFile(const QString& cutPath);
