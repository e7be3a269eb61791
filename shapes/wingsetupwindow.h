#pragma once
#include "machine/formbase.h"

class AsxToolbar;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Wing Cutter - Setup Information": the operator picks a tapered or a
// constant-chord wing, and Setup Complete hands the cut speed and the two
// tower chords to the machine state for the wing generator. The tapered
// boxes are filled by the wing calculators, which reach them by name.
class WingSetupWindow : public FormBase {
    Q_OBJECT
public:
    WingSetupWindow();

    void Form_Activate() override;

    // 1 "Tapered Wing", 2 "Constant Cord Wing", 3 "Done"; others do nothing.
    void asxToolbar1_ButtonClick(int index);
    void Command1_Click();   // Setup Complete, tapered
    void Command2_Click();   // Setup Complete, constant chord
    void Command6_Click();   // swept wing calculator
    void Command7_Click();   // tapered on both edges
    void Command8_Click();   // taper on the trailing edge
    void Command9_Click();   // taper on the leading edge
    void Text1_Change();
    void Text10_Change();
    void Text11_Change();
    void Text12_Change();
    void Text13_Change();

    AsxToolbar* asxToolbar1 = nullptr;

    QGroupBox* Frame1 = nullptr;        // Tapered Wing Setup
    QLineEdit* Text1 = nullptr;         // cut speed
    QLineEdit* Text2 = nullptr;         // offset or sweep angle
    QLabel* Label21 = nullptr;          // "Root / Tip Offset"
    QLabel* Label2 = nullptr;           // "Sweep - degrees"
    QLineEdit* Text3 = nullptr;         // calculated root chord
    QLineEdit* Text4 = nullptr;         // calculated tip chord
    QLineEdit* Text5 = nullptr;         // span
    QLineEdit* Text6 = nullptr;         // desired root chord
    QLineEdit* Text7 = nullptr;         // desired tip chord
    QLineEdit* Text8 = nullptr;         // blank depth
    QLineEdit* Text9 = nullptr;         // blank width
    QPushButton* Command1 = nullptr;
    QGroupBox* Frame3 = nullptr;        // panel side
    QRadioButton* Option1 = nullptr;    // "Right Wing Panel"
    QRadioButton* Option2 = nullptr;    // "Left Wing Panel"
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command9 = nullptr;
    QLabel* Label8 = nullptr;

    QGroupBox* Frame2 = nullptr;        // Constant Cord Wing Setup
    QLineEdit* Text10 = nullptr;        // cut speed
    QLineEdit* Text11 = nullptr;        // span
    QLineEdit* Text12 = nullptr;        // root chord
    QLineEdit* Text13 = nullptr;        // tip chord, kept equal to the root chord
    QLineEdit* Text14 = nullptr;        // blank depth
    QLineEdit* Text15 = nullptr;        // blank width
    QPushButton* Command2 = nullptr;
    QLabel* Label9 = nullptr;

private:
    void buildTaperedFrame();
    void buildConstantFrame();
    void setTaperedStyle(bool tapered);
    // Shows the label for the offset or for the sweep beside Text2, then the
    // calculator of the chosen panel side, if a side is chosen.
    void openCalculator(bool sweep, const char* rightWindow, const char* leftWindow);
};

// The one instance, created at first use and again after its close box.
WingSetupWindow* wingSetupWindow();
bool wingSetupWindowLoaded();
