#include "shell/startup.h"
#include "cutgen/cutfileset.h"
#include "machine/formbase.h"
#include "platform/dialogs.h"
#include "platform/runtimeerror.h"
#include "platform/programfolder.h"
#include "shell/mainwindow.h"
#include "shell/programinfo.h"
#include "shell/splashwindow.h"
#include "shell/windowlist.h"
#include <QApplication>
#include <QDir>

MainWindow* startWirebench() {
    // Every window of the program (main, start-up, notes, help, children)
    // shows this one; none sets its own.
    QApplication::setWindowIcon(programIcon());
    registerAllWindows();
    // A copy killed part-way leaves its staged and old files beside the
    // working set and the generator's backups; they can be tens of MB.
    try {
        sweepLeftoversAtStart();
    } catch (const RuntimeError& e) {
        dialogs().message(
            QStringLiteral("Cut File copies interrupted earlier were not tidied up at this start: %1.")
                .arg(e.description()));
    }
    SplashWindow* splash = splashWindow();
    splash->showForm();
    splash->hideForm();
    MainWindow* main = mainWindow();
    placeWindowOnScreen(main, true);
    main->show();
    return main;
}
