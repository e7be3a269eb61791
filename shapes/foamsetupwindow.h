#pragma once
#include "machine/formbase.h"

class AsxToolbar;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Foam Cutter - Setup Information": the horizontal sizes of a foam shape
// at the two towers, from the concentric or eccentric calculator or typed
// through two questions for a shape without taper. Setup Complete hands the
// cut speed and the two sizes to the machine state for the foam generator.
class FoamSetupWindow : public FormBase {
    Q_OBJECT
public:
    FoamSetupWindow();

    void Form_Activate() override;

    // 1 "Concentric Cut", 2 "Eccentric Cut", 3 "Non-tapered Cut", 4 "Done".
    void asxToolbar1_ButtonClick(int index);
    void Command2_Click();   // Setup Complete
    void Text10_Change();
    // Asks the horizontal size and the span of a shape of the same size at
    // both towers and fills the boxes; the sizes are handed over by Setup
    // Complete.
    void NonTaperedSetup();

    AsxToolbar* asxToolbar1 = nullptr;
    QGroupBox* Frame2 = nullptr;     // Foam Cutter Setup
    QLineEdit* Text10 = nullptr;     // cut speed
    QLineEdit* Text11 = nullptr;     // offset
    QLineEdit* Text2 = nullptr;      // X1 calculated size
    QLineEdit* Text3 = nullptr;      // X2 calculated size
    QLineEdit* Text4 = nullptr;      // X1 desired size
    QLineEdit* Text5 = nullptr;      // X2 desired size
    QLineEdit* Text6 = nullptr;      // part span
    QLineEdit* Text14 = nullptr;     // blank depth
    QLineEdit* Text1 = nullptr;      // blank width
    QPushButton* Command2 = nullptr;
    QLabel* setupParametersLabel = nullptr;   // "Setup Parameters ", hidden
};

// The one instance, created at first use and again after its close box.
FoamSetupWindow* foamSetupWindow();
bool foamSetupWindowLoaded();
