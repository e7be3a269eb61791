/*
 * Gives access to the Form20 held in its slot and builds it as a bare top-level window.
 */
#include "shell/form20.h"

namespace {
FormSlot<Form20> slot;
}

Form20* form20() { return slot.get(); }
bool form20Loaded() { return slot.isLoaded(); }

Form20::Form20() : FormBase(Kind::TopLevel) {
    setObjectName(QStringLiteral("Form20"));
    setWindowTitle(QStringLiteral("Form20"));
}
