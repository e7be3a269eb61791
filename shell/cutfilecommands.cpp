#include "shell/cutfilecommands.h"
#include "cutgen/cutfiledialog.h"
#include "cutgen/cutfileset.h"
#include "cutgen/datinfo.h"
#include "machine/exclusivework.h"
#include "machine/getdelaypoints.h"
#include "platform/runtimeerror.h"
#include <QDir>
#include <QFileInfo>

namespace {

void say(const QString& text) { dialogs().message(text); }

// Every message of these commands stands between five blanks each side.
QString padded(const QString& text) {
    const QString blanks(5, QLatin1Char(' '));
    return blanks + text + blanks;
}

bool isFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// A .ct2 or .ct3 name is a companion of its set, never its Cut File: saving
// under it would put the Count File over the Cut File, loading it would put
// count records on the port.
bool refusedAsCompanion(const QString& chosen, const QString& text) {
    if (!namesACompanion(chosen)) return false;
    say(padded(text));
    return true;
}

} // namespace

void LoadCutFile() {
    // A generation or cut in progress works on the working set.
    if (ExclusiveWork::refuses(QStringLiteral("Load a Cut File"))) return;
    const QString chosen = dialogs().openFile(cutFileRequest(QStringLiteral("Load CUT File")));
    if (chosen.isEmpty()) return;
    if (refusedAsCompanion(chosen, QStringLiteral("A .ct2 or .ct3 file is a companion of a Cut "
                                                  "File. Choose the Cut File (.ct1) of the set.")))
        return;
    const CutFileSet saved = savedCutFileSet(chosen);
    if (!isFile(saved.cut)) {
        say(padded(QStringLiteral("Cut File not Found. Try Again or Regenerate the Cut File.")));
        return;
    }
    if (!isFile(saved.count)) {
        say(padded(QStringLiteral("Count File not Found. Try Again or Regenerate the Cut File.")));
        return;
    }
    if (!isFile(saved.datInfo)) {
        say(padded(QStringLiteral(
            "DAT Information File not Found. Try Again or Regenerate the Cut File.")));
        return;
    }
    DatPaths profiles;
    try {
        profiles = readDatPaths(saved.datInfo);
    } catch (const RuntimeError& e) {
        say(padded(QStringLiteral("DAT Information File %1 could not be read: %2. Try Again or "
                                  "Regenerate the Cut File.")
                       .arg(QDir::toNativeSeparators(saved.datInfo), e.description())));
        return;
    }
    if (!isFile(profiles.left) || !isFile(profiles.right)) {
        say(padded(QStringLiteral(
            "DAT File not Found. Try Again or copy DAT File to application folder.")));
        return;
    }
    try {
        copyCutFileSet(saved, workingCutFileSet());
    } catch (const RuntimeError& e) {
        say(padded(QStringLiteral("Cut Files not loaded: %1. The working Cut Files are "
                                  "unchanged.")
                       .arg(e.description())));
        return;
    }
    GetDelayPoints();
    say(padded(QStringLiteral("Cut Files loaded successfully")));
}

void SaveCutFile() {
    // A half-generated working set is no cut to keep.
    if (ExclusiveWork::refuses(QStringLiteral("Save a Cut File"))) return;
    const QString chosen = dialogs().saveFile(cutFileRequest(QStringLiteral("Save CUT File")));
    if (chosen.isEmpty()) return;
    if (refusedAsCompanion(chosen, companionSaveRefusal() + QStringLiteral(" Choose a .ct1 name.")))
        return;
    try {
        copyCutFileSet(workingCutFileSet(), savedCutFileSet(chosen));
    } catch (const RuntimeError& e) {
        say(padded(QStringLiteral("Cut Files not saved: %1. No file was changed.")
                       .arg(e.description())));
    }
}
