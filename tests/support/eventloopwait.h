#pragma once
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

// The program's event loop waiting again, as it does when a step loop has
// ended; then what that posted is delivered.
inline void letEventLoopWait() {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::processEvents();
}
