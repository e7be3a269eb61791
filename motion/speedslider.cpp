#include "motion/speedslider.h"
#include "machine/currency.h"
#include "machine/formbase.h"
#include "machine/machinestate.h"
#include "machine/numbertext.h"
#include "machine/vbconv.h"
#include <QLabel>
#include <QSignalBlocker>

SpeedSlider::SpeedSlider(FormBase* form, QLabel* speedLabel, HeldSpeed held)
    : QSlider(Qt::Horizontal, form), label_(speedLabel), held_(held) {
    setObjectName(QStringLiteral("Slider1"));
    setRange(1, 30);
    setSingleStep(1);
    setPageStep(4);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QSlider::valueChanged, form, form->guard([this] { Slider1_Change(); }));
}

void SpeedSlider::showSpeed() {
    const Currency speed = ms().Timing.*held_;
    // Showing the speed is no change of it: without the blocker a speed off
    // the slider's grid or range would be rounded onto it here.
    const QSignalBlocker quiet(this);
    // A maximum below the minimum (no settings yet) would drag the minimum
    // down with it and let the slider reach a speed of 0.
    setMaximum(qMax<int>(ms().Values.SpeedSliderMax, minimum()));
    const double doubled = speed.toDouble() * 2.0;
    if (doubled <= minimum())
        setValue(minimum());
    else if (doubled >= maximum())
        setValue(maximum());
    else
        setValue(CLng(doubled));
    label_->setText(currencyText(speed));
    shown_ = speed;
}

void SpeedSlider::Slider1_Change() {
    const int32_t v = value();
    const Currency speed = Currency::fromDouble(v / 2.0);
    ms().Timing.*held_ = speed;
    label_->setText(doubleText(v / 2.0));
    shown_ = speed;
}

Currency SpeedSlider::shownSpeed() const { return shown_.value_or(ms().Timing.*held_); }
