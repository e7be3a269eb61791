#pragma once
#include "machine/machinestate.h"
#include "motion/jogwindow.h"

class AsxToolbar;
class QLabel;
class QLineEdit;
class QPushButton;
class SpeedSlider;

// "Single Axis Manual Control": jogs one axis by a typed travel.
class SingleAxisJogWindow : public JogWindow {
    Q_OBJECT
public:
    SingleAxisJogWindow();

    void Form_Activate() override;

    // Travel in inches of X1, Y1, X2, Y2.
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QPushButton* Command2 = nullptr;   // X1 Back
    QPushButton* Command3 = nullptr;   // X1 Forward
    QPushButton* Command4 = nullptr;   // Y1 Up
    QPushButton* Command5 = nullptr;   // Y1 Down
    QPushButton* Command6 = nullptr;   // X2 Back
    QPushButton* Command7 = nullptr;   // X2 Forward
    QPushButton* Command8 = nullptr;   // Y2 Up
    QPushButton* Command9 = nullptr;   // Y2 Down
    SpeedSlider* Slider1 = nullptr;
    QLabel* Label12 = nullptr;         // the speed
    QLabel* Label11 = nullptr;
    AsxToolbar* asxToolbar1 = nullptr;

    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    // 1 Stop, 2 Done.
    void asxToolbar1_ButtonClick(int index);

private:
    void jog(QLineEdit* travel, int16_t StepPatternTable::*pattern);
};

// The one instance, created at first use.
SingleAxisJogWindow* singleAxisJogWindow();
bool singleAxisJogWindowLoaded();
