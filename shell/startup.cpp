#include "shell/startup.h"
#include "cutgen/cutfileset.h"
#include "machine/formbase.h"
#include "platform/filesave/stagedfile.h"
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
    // Swaps are finished first: their list names staged copies the second
    // sweep would otherwise take for a killed save's.
    for (const QString& folder : {programFolder(), QDir::currentPath()}) {
        sweepCopyLeftovers(folder);
        sweepStaleStagedFiles(folder);
    }
    SplashWindow* splash = splashWindow();
    splash->showForm();
    splash->hideForm();
    MainWindow* main = mainWindow();
    placeWindowOnScreen(main, true);
    main->show();
    return main;
}
