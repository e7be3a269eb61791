/*
 * Finds the port monitor program in the program folder and starts it; when the start fails, a
 * warning names the path with the platform's own separators.
 */
#include "shell/portmonitor.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "platform/shell.h"
#include <QDir>

// Only Windows adds the .exe suffix; elsewhere the bare name in the program folder is started.
QString portMonitorPath() {
#ifdef Q_OS_WIN
    return programFile(QStringLiteral("lptwatch.exe"));
#else
    return programFile(QStringLiteral("lptwatch"));
#endif
}

QString portMonitorNotStartedText(const QString& path) {
    return QStringLiteral("The port monitor could not be started from %1.")
        .arg(QDir::toNativeSeparators(path));
}

void startPortMonitor() {
    const QString path = portMonitorPath();
    if (!shell().startProgram(path, {}, true))
        dialogs().message(portMonitorNotStartedText(path), {}, Dialogs::Icon::Warning);
}
