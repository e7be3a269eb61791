#include "cutrun/cutspeedslider.h"
#include "machine/currency.h"
#include "machine/formbase.h"
#include "machine/machinestate.h"
#include "machine/numbertext.h"
#include "machine/vbconv.h"
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>

CutSpeedSlider::CutSpeedSlider(FormBase* form, QLabel* speedLabel)
    : QSlider(Qt::Horizontal, form), label_(speedLabel) {
    setObjectName(QStringLiteral("Slider1"));
    setRange(1, 30);
    setSingleStep(1);
    setPageStep(4);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QSlider::valueChanged, form, form->guard([this] { Slider1_Change(); }));
}

void CutSpeedSlider::showCutSpeed() {
    const Currency speed = ms().Timing.CutSpeed;
    const QSignalBlocker quiet(this);
    setMaximum(qMax<int>(ms().Values.SpeedSliderMax, minimum()));
    label_->setText(currencyText(speed));
    const double doubled = speed.toDouble() * 2.0;
    if (doubled <= minimum())
        setValue(minimum());
    else if (doubled >= maximum())
        setValue(maximum());
    else
        setValue(CLng(doubled));
}

void CutSpeedSlider::Slider1_Change() {
    const int32_t v = value();
    ms().Timing.CutSpeed = Currency::fromDouble(v / 2.0);
    label_->setText(doubleText(v / 2.0));
}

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
        QSlider::keyPressEvent(event);
        return;
    }
    event->accept();
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (event->modifiers() & Qt::ControlModifier) shift |= 2;
    if (event->modifiers() & Qt::AltModifier) shift |= 4;
    // Nothing of this widget is touched after the signal: the window may be
    // closed from the events its handler lets run.
    emit KeyDown(code, shift);
}
