#pragma once
#include "machine/machinestate.h"
#include "motion/jogwindow.h"

class AsxToolbar;
class QLabel;
class QLineEdit;
class QPushButton;
class SpeedSlider;

// "Common Axis Control": jogs both towers together on X or on Y by a typed
// travel.
class CommonAxisJogWindow : public JogWindow {
    Q_OBJECT
public:
    CommonAxisJogWindow();

    void Form_Activate() override;

    QLineEdit* Text1 = nullptr;        // travel in inches on X
    QLineEdit* Text2 = nullptr;        // travel in inches on Y
    QPushButton* Command2 = nullptr;   // X Back
    QPushButton* Command3 = nullptr;   // X Forward
    QPushButton* Command4 = nullptr;   // Y Up
    QPushButton* Command5 = nullptr;   // Y Down
    SpeedSlider* Slider1 = nullptr;
    QLabel* Label6 = nullptr;          // the speed
    QLabel* Label3 = nullptr;
    AsxToolbar* asxToolbar1 = nullptr;

    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    // 1 Stop, 2 Done.
    void asxToolbar1_ButtonClick(int index);

private:
    using Pattern = int16_t StepPatternTable::*;
    void jog(QLineEdit* travel, Pattern tower1, Pattern tower2);
};

// The one instance, created at first use.
CommonAxisJogWindow* commonAxisJogWindow();
bool commonAxisJogWindowLoaded();
