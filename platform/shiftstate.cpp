/*
 * Folds Qt's modifier flags into one number, so Shift with Alt gives 5.
 */
#include "platform/shiftstate.h"

int shiftState(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= 1;
    if (modifiers & Qt::ControlModifier) shift |= 2;
    if (modifiers & Qt::AltModifier) shift |= 4;
    return shift;
}
