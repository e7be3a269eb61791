#pragma once
#include "machine/machinestate.h"
#include <QSlider>
#include <optional>

class FormBase;
class QLabel;

// The speed slider of the windows that jog, move or cut. Its value is twice
// the speed it holds in in/min (steps of 0.5 in/min), between 1 and
// SpeedSliderMax. The jog and move windows hold MoveSpeed with it; the
// cut-progress windows hold CutSpeed. Each window's loop steps at the speed
// its own slider shows.
class SpeedSlider : public QSlider {
    Q_OBJECT
public:
    using HeldSpeed = Currency StepTiming::*;

    // Design settings: minimum 1 (a speed of 0 would end a cut with a
    // division by zero), maximum 30 until the window's activation sets
    // SpeedSliderMax, small change 1, large change 4. The change event is
    // connected through the window's guard.
    SpeedSlider(FormBase* form, QLabel* speedLabel, HeldSpeed held = &StepTiming::MoveSpeed);

    // The window's activation: maximum := SpeedSliderMax, value := 2 x the
    // held speed, label := the held speed. A speed the slider cannot hold
    // shows at the nearest end of the slider; the speed itself stays as it
    // is until the operator moves the slider.
    void showSpeed();

    // The change event: held speed := value / 2, label := value / 2.
    void Slider1_Change();

    // The speed the label shows, which the window's loop steps at. Only
    // this window's own slider and what it shows on activation change it:
    // the program-wide speed that other windows write meanwhile (the
    // troubleshooter's activation, another window's slider) reaches a
    // window only when it shows it. Before the window showed a speed, its
    // loop steps at the held one.
    Currency shownSpeed() const;

private:
    QLabel* label_;
    HeldSpeed held_;
    std::optional<Currency> shown_;
};
