#include "cutrun/childframe.h"
#include "machine/mainwindowlink.h"
#include <QMdiSubWindow>

QSize clientRoomForChild() {
    // The frame is measured on a sub-window of the current style rather
    // than guessed, so a taller title bar never pushes the window's last
    // controls out of sight.
    QMdiSubWindow probe;
    probe.ensurePolished();
    const QMargins frame = probe.contentsMargins();
    return mainWindow().clientSize().shrunkBy(frame);
}
