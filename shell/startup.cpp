#include "shell/startup.h"
#include "shell/frmmain.h"
#include "shell/splashform.h"
#include "shell/windowlist.h"

FrmMain* startWirebench() {
    registerAllWindows();
    Splashform* splash = splashform();
    splash->showForm();
    splash->hideForm();
    FrmMain* main = frmMain();
    main->show();
    return main;
}
