#pragma once
#include <QString>

// Starts the port monitor lptwatch from the program folder, minimised, with
// no arguments and without waiting for it. A start that fails is reported.
void startPortMonitor();
QString portMonitorPath();
QString portMonitorNotStartedText(const QString& path);
