#include "shell/mainwindow.h"
#include "shell/programinfo.h"
#include "shell/startup.h"
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Cordane"));
    QCoreApplication::setApplicationName(QStringLiteral("wirebench"));
    QCoreApplication::setApplicationVersion(fileVersionText());
    // The program ends when its main window is unloaded, whatever other
    // top-level windows (start-up, notes, help) are still around.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    MainWindow* mainWindow = startWirebench();
    QObject::connect(mainWindow, &QObject::destroyed, &app, &QCoreApplication::quit);
    return app.exec();
}
