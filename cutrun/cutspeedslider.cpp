#include "cutrun/cutspeedslider.h"
#include "machine/machinestate.h"
#include "platform/shiftstate.h"
#include <QKeyEvent>

CutSpeedSlider::CutSpeedSlider(FormBase* form, QLabel* speedLabel)
    : SpeedSlider(form, speedLabel, &StepTiming::CutSpeed) {}

int CutSpeedSlider::keyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (qtKey == Qt::Key_Plus && keypad) return 107;
    if (qtKey == Qt::Key_Minus && keypad) return 109;
    if (qtKey == Qt::Key_F5) return 116;
    return 0;
}

void CutSpeedSlider::keyPressEvent(QKeyEvent* event) {
    const int code = keyCode(event->key(), event->modifiers());
    if (code == 0) {
        SpeedSlider::keyPressEvent(event);
        return;
    }
    event->accept();
    const int shift = shiftState(event->modifiers());
    // Nothing of this widget is touched after the signal: the window may be
    // closed from the events its handler lets run.
    emit KeyDown(code, shift);
}
