/*
 * Builds the Cut File dialog request and the text that refuses a save under a .ct2 or .ct3 name.
 */
#include "cutgen/cutfiledialog.h"
#include "platform/programfolder.h"

Dialogs::FileRequest cutFileRequest(const QString& title) {
    Dialogs::FileRequest r;
    r.title = title;
    // Both cases are listed so that upper-case sets copied from Windows still show on a
    // case-sensitive file system.
    r.filter = QStringLiteral("CT1 File (*.ct1 *.CT1);;All (*)");
    r.defaultExt = QStringLiteral("ct1");
    r.initialDir = programFolder();
    r.fileName.clear();
    r.mustExist = false;
    r.overwritePrompt = true;
    return r;
}

QString companionSaveRefusal() {
    return QStringLiteral("A Cut File cannot be saved as a .ct2 or .ct3 file: those names hold its "
                          "Count File and DAT Information File.");
}
