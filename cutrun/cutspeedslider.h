#pragma once
#include "motion/speedslider.h"

class FormBase;
class QLabel;

// The cut-speed slider of the cut-progress windows: the speed slider holding
// CutSpeed, which reports the keypad zoom keys and F5 to its window instead
// of acting on them.
class CutSpeedSlider : public SpeedSlider {
    Q_OBJECT
public:
    CutSpeedSlider(FormBase* form, QLabel* speedLabel);

    // 107 keypad +, 109 keypad -, 116 F5; 0 for the keys left to the slider.
    static int keyCode(int qtKey, Qt::KeyboardModifiers modifiers);

signals:
    void KeyDown(int keyCode, int shift);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
