/*
 * Keeps the troubleshooter's second window in a FormSlot and exposes it and its loaded state; the
 * constructor only names it Form20.
 */
#include "shell/troubleshootersecondwindow.h"

namespace {
FormSlot<TroubleshooterSecondWindow> slot;
}

TroubleshooterSecondWindow* troubleshooterSecondWindow() { return slot.get(); }
bool troubleshooterSecondWindowLoaded() { return slot.isLoaded(); }

TroubleshooterSecondWindow::TroubleshooterSecondWindow() : FormBase(Kind::TopLevel) {
    setObjectName(QStringLiteral("Form20"));
    setWindowTitle(QStringLiteral("Form20"));
}
