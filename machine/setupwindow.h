#pragma once
#include "machine/formbase.h"
#include "machine/stepoutput.h"
#include <QList>
#include <QString>
#include <cstdint>

class AsxToolbar;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class RecordField;

// "Machine Setup": the pins, port, steps per inch, reversed axes, lead-in,
// foam allowances and wire diameter of the machine, kept in settings.txt.
// The only writer of the port and machine values and the step patterns; its
// controls also hold settings that other windows read directly.
class SetupWindow : public FormBase {
    Q_OBJECT
public:
    SetupWindow();

    void Form_Load() override;
    void Form_Activate() override;

    // Tool-bar buttons: 1 "Reset Defaults", 2 "Done", 3 does nothing.
    void asxToolbar1_ButtonClick(int index);
    void ResetDefaults();
    // Refused while work holds the program's work slot.
    void SaveSettings();
    // How a refusal of Done names it.
    static QString doneCommand();
    void lead_in_Click();
    void oversize_foam_Click();

    // The derivation of the machine state from the controls. Raises the
    // run-time error of the first step that fails; the steps before it stay
    // applied. A number out of range is left out (numbersOutOfRange).
    void ApplySettings(bool fromLoad);
    // The four "Reverse" boxes, as the step patterns are built from them.
    ReverseBoxValues reverseBoxes() const;

    // The port address last recognised in port_address since this window
    // was created (0 before).
    int16_t lastPortAddress() const { return portAddress_; }

    AsxToolbar* asxToolbar1 = nullptr;

    QGroupBox* Frame1 = nullptr;   // Lead-In Cut Options
    QCheckBox* lead_in = nullptr;
    QGroupBox* Frame2 = nullptr;   // Set Lead-In Direction
    QRadioButton* horizontal = nullptr;
    QRadioButton* vertical = nullptr;
    QCheckBox* lead_out = nullptr;
    QLineEdit* lead_in_amount = nullptr;

    QGroupBox* Frame3 = nullptr;   // Foam Blank Options
    QCheckBox* oversize_foam = nullptr;
    QGroupBox* Frame4 = nullptr;   // Amounts
    QLineEdit* foam_blank_width = nullptr;
    QLineEdit* foam_blank_depth = nullptr;

    QGroupBox* Frame5 = nullptr;   // Stepper Motor Options
    QCheckBox* reverseX1 = nullptr;
    QCheckBox* reverseY1 = nullptr;
    QCheckBox* reverseX2 = nullptr;
    QCheckBox* reverseY2 = nullptr;
    QLineEdit* steps_per_inch = nullptr;
    QLineEdit* accel_rate = nullptr;
    QLineEdit* max_speed = nullptr;

    QGroupBox* Frame6 = nullptr;   // Machine Setup
    QComboBox* x1_dir = nullptr;
    QComboBox* x1_step = nullptr;
    QComboBox* y1_dir = nullptr;
    QComboBox* y1_step = nullptr;
    QComboBox* x2_dir = nullptr;
    QComboBox* x2_step = nullptr;
    QComboBox* y2_dir = nullptr;
    QComboBox* y2_step = nullptr;
    QComboBox* enable = nullptr;
    QRadioButton* active_low = nullptr;
    QRadioButton* active_high = nullptr;

    QGroupBox* Frame7 = nullptr;   // Parallel Port Address
    QComboBox* port_address = nullptr;

    QGroupBox* Frame8 = nullptr;   // Kerf Adjustment
    QLineEdit* kerf = nullptr;

    QLineEdit* enable_hold_bit = nullptr;
    QLineEdit* enable_hold = nullptr;

private:
    enum class FieldKind { CheckValue, OptionValue, Text };
    struct SettingSlot {
        FieldKind kind;
        QWidget* control;
        QString boxName;   // how a message names the control
    };
    // The controls of the 28 fields of settings.txt, in field order.
    QList<SettingSlot> settingSlots() const;
    QList<RecordField> recordFromControls() const;
    void putFieldIntoControl(const SettingSlot& slot, const QString& field);
    // The first text box whose text the settings file cannot hold, or empty.
    QString boxWithUnstorableText() const;
    // A sentence for every number box whose number is out of its range
    // (machine/setupnumbers), in field order.
    QStringList numbersOutOfRange() const;

    void buildControls();
    void applyPins();
    void applyHotWire();
    void applyPortAddress();
    void applyMachineValues(bool fromLoad);

    int16_t portAddress_ = 0;
};

// The one instance; created, and its settings read, at first use and again at
// the first use after its close box destroyed it.
SetupWindow* setupWindow();
bool setupWindowLoaded();
