#pragma once
#include "machine/formbase.h"

class QPushButton;
class QLabel;
class QFrame;

// "Main Menu": the launcher of the setup, generator, cut and manual-control
// windows.
class MainMenu : public FormBase {
    Q_OBJECT
public:
    MainMenu();
    void Form_Load() override;
    void Form_Activate() override;

    QPushButton* Command1 = nullptr;    // Machine Setup
    QPushButton* Command3 = nullptr;    // Wing Cutter: Parameters
    QPushButton* Command4 = nullptr;    // Wing Cutter: Generate Cut File
    QPushButton* Command8 = nullptr;    // Wing Cutter: Start Cut
    QPushButton* Command5 = nullptr;    // Foam Cutter: Parameters
    QPushButton* Command6 = nullptr;    // Foam Cutter: Generate Cut File
    QPushButton* Command7 = nullptr;    // Foam Cutter: Start Cut
    QPushButton* Command2 = nullptr;    // Single Axis Control
    QPushButton* Command10 = nullptr;   // Common Axis Control
    QPushButton* Command13 = nullptr;   // Manual Control
    QPushButton* Command9 = nullptr;    // Online Support
    QPushButton* Command12 = nullptr;   // Home
    QLabel* Picture1 = nullptr;
    QLabel* Picture2 = nullptr;
    QFrame* Line1 = nullptr;

    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void Command8_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command2_Click();
    void Command10_Click();
    void Command13_Click();
    void Command9_Click();
    void Command12_Click();
};

MainMenu* mainMenu();
bool mainMenuLoaded();
