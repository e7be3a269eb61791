/*
 * Checks one comma-separated script line against the rules of its instruction and turns the first
 * fault found into the editor's message. scriptLineFault splits the line and asks
 * scriptInstructionFields how many fields the leading word needs. It then hands the fields to the
 * check for that instruction. CheckScriptLine shows any fault through the dialogs seam. The speed
 * check reads the shared machine state and the cut check looks for the Count File on disk, so both
 * answers depend on more than the line itself.
 */
#include "scripts/checkscriptline.h"
#include "cutgen/cutfileset.h"
#include "machine/machinestate.h"
#include "machine/vbconv.h"
#include "platform/dialogs.h"
#include "scripts/scriptinstructions.h"
#include <QFileInfo>

namespace {

bool isXDirection(const QString& d) { return d == QLatin1String("forward") || d == QLatin1String("back"); }
bool isYDirection(const QString& d) { return d == QLatin1String("down") || d == QLatin1String("up"); }

ScriptFault speedFault(const QStringList& f) {
    const double v = Val(f[1]);
    // The upper limit is half the slider maximum, so with a maximum of 100, speeds from 0.5 to 50
    // pass.
    const double largest = ms().Values.SpeedSliderMax / 2.0;
    return (v >= 0.5 && v <= largest) ? ScriptFault::None : ScriptFault::BadSpeed;
}

ScriptFault cutFault(const QStringList& f) {
    const QString& path = f[1];
    // A Count or DAT Information File named as the cut would put its
    // records on the port as step bytes.
    if (path.isEmpty()) return ScriptFault::NoCutFile;
    if (namesACompanion(path)) return ScriptFault::CompanionFile;
    const QString count = scriptCountFile(path);
    // The Count File must exist as a regular file, so a directory of that name fails too.
    if (count.isEmpty() || !QFileInfo(count).isFile()) return ScriptFault::NoCountFile;
    return ScriptFault::None;
}

ScriptFault moveFault(const QStringList& f) {
    const QString& axis = f[1];
    // The axis decides which directions are accepted: x, x1 and x2 take forward or back, while y,
    // y1 and y2 take down or up.
    const bool xAxis = axis == QLatin1String("x") || axis == QLatin1String("x1") || axis == QLatin1String("x2");
    const bool yAxis = axis == QLatin1String("y") || axis == QLatin1String("y1") || axis == QLatin1String("y2");
    if (!xAxis && !yAxis) return ScriptFault::UnknownAxis;
    if (xAxis ? !isXDirection(f[2]) : !isYDirection(f[2])) return ScriptFault::UnknownDirection;
    if (Val(f[3]) == 0) return ScriptFault::BadTravel;
    return ScriptFault::None;
}

// An angled move fails only when neither axis is named or both travels read as 0, and a direction
// is checked only for an axis that is named.
ScriptFault angleFault(const QStringList& f) {
    const bool x = f[1] == QLatin1String("x");
    const bool y = f[4] == QLatin1String("y");
    if (!x && !y) return ScriptFault::UnknownAxis;
    if (x && !isXDirection(f[2])) return ScriptFault::UnknownDirection;
    if (y && !isYDirection(f[5])) return ScriptFault::UnknownDirection;
    if (Val(f[3]) == 0 && Val(f[6]) == 0) return ScriptFault::BadTravel;
    return ScriptFault::None;
}

} // namespace

QStringList scriptFields(const QString& line) {
    // Splitting an empty string would give one empty field rather than none.
    if (line.isEmpty()) return {};
    return line.split(QLatin1Char(','));
}

int32_t pauseMilliseconds(const QString& field, PauseReading reading) {
    return CLng(reading == PauseReading::WholeField ? CDbl(field) : Val(field));
}

QString scriptCountFile(const QString& cutPath) {
    // The Count File that Load a Cut File would take with this Cut File.
    if (cutPath.size() < 4) return {};
    // A path shorter than four characters cannot hold a dot and a three-letter extension, so it
    // has no Count File.
    return savedCutFileSet(cutPath).count;
}

ScriptFault scriptLineFault(const QString& line, PauseReading pause) {
    const QStringList f = scriptFields(line);
    if (f.isEmpty()) return ScriptFault::TooFewFields;
    const QString& word = f[0];
    const int needed = scriptInstructionFields(word);
    // An unknown word is reported before the count of fields is tested.
    if (needed == 0) return ScriptFault::NoInstruction;
    if (f.size() < needed) return ScriptFault::TooFewFields;
    if (word == QLatin1String("speed")) return speedFault(f);
    if (word == QLatin1String("cut")) return cutFault(f);
    if (word == QLatin1String("move")) return moveFault(f);
    if (word == QLatin1String("pause"))
        return pauseMilliseconds(f[1], pause) == 0 ? ScriptFault::BadPause : ScriptFault::None;
    // Any instruction word not handled above is checked as an angled move.
    return angleFault(f);
}

QString scriptFaultMessage(ScriptFault fault) {
    switch (fault) {
    case ScriptFault::None: return {};
    case ScriptFault::TooFewFields: return QStringLiteral("Incorrect number of elements in the script");
    case ScriptFault::NoInstruction: return QStringLiteral("Script error, instruction incorrect");
    case ScriptFault::BadSpeed: return QStringLiteral("Script error, speed value not valid");
    case ScriptFault::NoCutFile: return QStringLiteral("Script error, CT1 file not found");
    case ScriptFault::CompanionFile:
        return QStringLiteral("Script error, the cut names a CT2 or CT3 file instead of the CT1 file");
    case ScriptFault::NoCountFile: return QStringLiteral("Script error, CT2 file not found");
    case ScriptFault::UnknownAxis: return QStringLiteral("Script error, unknown axis");
    case ScriptFault::UnknownDirection: return QStringLiteral("Script error, unknown direction");
    case ScriptFault::BadTravel: return QStringLiteral("Script error, travel value must be numeric");
    case ScriptFault::BadPause: return QStringLiteral("Script error, pause value must be numeric");
    }
    return {};
}

bool CheckScriptLine(const QString& text) {
    const ScriptFault fault = scriptLineFault(text);
    if (fault == ScriptFault::None) return true;
    dialogs().message(scriptFaultMessage(fault));
    return false;
}
