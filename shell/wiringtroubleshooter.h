#pragma once
#include "motion/steploopwindow.h"
#include <array>
#include <cstdint>

class AsxToolbar;
class PinShape;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

// "LptWatch / Troubleshooter": shows the pin assignment of the machine
// setup, pulses one direction of one axis pair (both towers) twice a second
// until stopped, explains the test in progress and colours the 25-pin
// connector by the level of each pin. A top-level window.
class WiringTroubleshooter : public StepLoopWindow {
    Q_OBJECT
public:
    WiringTroubleshooter();

    void Form_Activate() override;

    // Command5 to Command8 start their tests through PulseAxis.
    void Command9_Click();   // "Stop"
    void asxToolbar1_ButtonClick(int index);

    // Pulses the step lines of one axis pair, high 250 ms and low 250 ms,
    // until stop_flag is set. A start asked for while a test runs is refused.
    void PulseAxis(int16_t towerOnePattern, int16_t towerTwoPattern, const QString& fileName);

    // Connector pin k (1..25).
    PinShape* Shape1(int pin) const;

    QGroupBox* Frame1 = nullptr;   // Current Settings
    QLabel* x1dir = nullptr;
    QLabel* x1step = nullptr;
    QLabel* y1dir = nullptr;
    QLabel* y1step = nullptr;
    QLabel* x2dir = nullptr;
    QLabel* x2step = nullptr;
    QLabel* y2dir = nullptr;
    QLabel* y2step = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check4 = nullptr;

    QGroupBox* Frame2 = nullptr;   // Manual Control
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command9 = nullptr;

    QGroupBox* Frame3 = nullptr;   // Analysis
    QTextEdit* RichTextBox1 = nullptr;

    QGroupBox* Frame4 = nullptr;   // LptWatch

    AsxToolbar* asxToolbar1 = nullptr;

protected:
    // The close box during a test stops it and hides the window; the window
    // unloads once the loop has let go of it.
    void closeEvent(QCloseEvent* event) override;
    void loopEnded() override;

private:
    void buildControls();
    QGroupBox* buildConnector();
    void RefreshPins();
    // Shows an explanation document of the program folder; one that cannot
    // be read is named in the box instead, and the test runs all the same.
    void LoadExplanation(const QString& fileName);

    std::array<PinShape*, 26> shapes_{};   // index = pin number, 0 unused
};

WiringTroubleshooter* wiringTroubleshooter();
bool wiringTroubleshooterLoaded();

// The text the explanation box shows when a document cannot be read.
QString explanationMissingText(const QString& fileName, const QString& path);
