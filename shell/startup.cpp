#include "shell/startup.h"
#include "cutgen/cutfileset.h"
#include "platform/programfolder.h"
#include "shell/frmmain.h"
#include "shell/splashform.h"
#include "shell/windowlist.h"
#include <QDir>

FrmMain* startWirebench() {
    registerAllWindows();
    // A copy killed part-way leaves its staged and old files beside the
    // working set and the generator's backups; they can be tens of MB.
    sweepCopyLeftovers(programFolder());
    sweepCopyLeftovers(QDir::currentPath());
    Splashform* splash = splashform();
    splash->showForm();
    splash->hideForm();
    FrmMain* main = frmMain();
    main->show();
    return main;
}
