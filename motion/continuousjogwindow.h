#pragma once
#include "machine/machinestate.h"
#include "motion/jogwindow.h"

class AsxToolbar;
class JogKeyPad;
class QLabel;
class QPushButton;
class SpeedSlider;

// "Manual Control": both towers together on X or on Y for as long as the
// operator lets them run, from the buttons or the arrow keys of the key pad.
class ContinuousJogWindow : public JogWindow {
    Q_OBJECT
public:
    ContinuousJogWindow();

    void Form_Activate() override;

    QPushButton* Command1 = nullptr;   // X Axis Forward
    QPushButton* Command2 = nullptr;   // X Axis Back
    QPushButton* Command3 = nullptr;   // Y Axis Up
    QPushButton* Command4 = nullptr;   // Y Axis Down
    QPushButton* Command5 = nullptr;   // the four red Stop buttons
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    JogKeyPad* Picture1 = nullptr;     // the key pad
    SpeedSlider* Slider1 = nullptr;
    QLabel* Label1 = nullptr;          // the speed
    QLabel* Label2 = nullptr;
    AsxToolbar* asxToolbar1 = nullptr;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Picture1_KeyDown(int keyCode, int shift);
    void Picture1_GotFocus();
    void Picture1_LostFocus();
    // 1 Done.
    void asxToolbar1_ButtonClick(int index);

private:
    using Pattern = int16_t StepPatternTable::*;
    void jog(Pattern tower1, Pattern tower2);
    void stop();
};

// The one instance, created at first use.
ContinuousJogWindow* continuousJogWindow();
bool continuousJogWindowLoaded();
