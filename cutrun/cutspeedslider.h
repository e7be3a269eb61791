#pragma once
#include <QSlider>

class FormBase;
class QLabel;

// The cut-speed slider of the cut-progress windows. Like the move windows'
// slider its value is twice the speed (steps of 0.5 in/min), but it sets
// CutSpeed, which a running cut reads before every step, and it reports the
// keypad zoom keys and F5 to its window instead of acting on them.
class CutSpeedSlider : public QSlider {
    Q_OBJECT
public:
    // Minimum 1 (a speed of 0 would end a cut with a division by zero),
    // maximum 30 until the window's activation sets SpeedSliderMax.
    CutSpeedSlider(FormBase* form, QLabel* speedLabel);

    // The window's activation: maximum := SpeedSliderMax, label := CutSpeed,
    // value := 2 x CutSpeed, at the nearest end when off the slider. Showing
    // the speed does not change it.
    void showCutSpeed();

    // The change event: CutSpeed := value / 2, label := value / 2.
    void Slider1_Change();

    // 107 keypad +, 109 keypad -, 116 F5; 0 for the keys left to the slider.
    static int keyCode(int qtKey, Qt::KeyboardModifiers modifiers);

signals:
    void KeyDown(int keyCode, int shift);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* label_;
};
