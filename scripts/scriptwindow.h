#pragma once
#include "motion/steploopwindow.h"
#include <cstdint>

class AsxToolbar;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class SpeedSlider;

// The cutting-script window: type, check, edit, load, save and run scripts.
class ScriptWindow : public StepLoopWindow {
    Q_OBJECT
public:
    ScriptWindow();

    // The list index the last Edit recorded (-1: none selected), and whether
    // an Accept replaces that line.
    int16_t EditLineIndex = -1;
    bool EditingLine = false;

    void Command1_Click();   // Edit
    void Command6_Click();   // Delete
    void Command4_Click();   // Insert
    void Command7_Click();   // Accept
    void Command2_Click();   // Browse
    void Command3_Click();   // Show / Hide Help
    void asxToolbar1_ButtonClick(int index);
    void Form_Activate() override;

    // The script lines, in order.
    QStringList scriptLines() const;

    // The most lines a script holds: EditLineIndex must reach every one.
    static constexpr int maxLines = 32767;

    AsxToolbar* asxToolbar1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label6 = nullptr;
    SpeedSlider* Slider1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QTextEdit* RichTextBox1 = nullptr;

private:
    // The line the operator selected, -1 when none is: the list's current
    // row alone (set by tabbing into the list) selects nothing.
    int selectedRow() const;
    // False, with a message, when the list cannot take another line.
    bool roomForALine() const;
    void LoadScript();
    void SaveScript();
    void ClearScript();
};

ScriptWindow* scriptWindow();
bool scriptWindowLoaded();
