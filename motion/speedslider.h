#pragma once
#include <QSlider>

class FormBase;
class QLabel;

// The speed slider of the windows that jog or move at MoveSpeed. Its value
// is twice the speed in in/min (steps of 0.5 in/min), between 1 and
// SpeedSliderMax.
class SpeedSlider : public QSlider {
    Q_OBJECT
public:
    // Design settings: minimum 1, maximum 30, small change 1, large change 4.
    // The change event is connected through the window's guard.
    SpeedSlider(FormBase* form, QLabel* speedLabel);

    // The window's activation: maximum := SpeedSliderMax, value := 2 x
    // MoveSpeed, label := MoveSpeed. A speed the slider cannot hold shows at
    // the nearest end of the slider; MoveSpeed itself stays as it is until
    // the operator moves the slider.
    void showMoveSpeed();

    // The change event: MoveSpeed := value / 2, label := value / 2.
    void Slider1_Change();

private:
    QLabel* label_;
};
