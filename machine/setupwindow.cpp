#include "machine/setupwindow.h"
#include "machine/errorreport.h"
#include "machine/exclusivework.h"
#include "machine/settingsfile.h"
#include "machine/setupnumbers.h"
#include "machine/setupwindowcontrols.h"
#include "machine/windowregistry.h"
#include "platform/asxtoolbar.h"
#include "platform/dialogs.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {
FormSlot<SetupWindow> slot;

// Other folders open the window by name.
const bool registered = (registerWindow(QStringLiteral("Form9"), [] { return setupWindow(); },
                                        [] { return setupWindowLoaded(); }),
                         true);
}

SetupWindow* setupWindow() { return slot.get(); }
bool setupWindowLoaded() { return slot.isLoaded(); }

SetupWindow::SetupWindow() {
    (void)registered;
    buildControls();
}

void SetupWindow::Form_Load() {
    withErrorReport(QStringLiteral("Module 9, Load Data"), [this] {
        // The whole record is read before any control changes, so a missing
        // or short file leaves every control as designed.
        const QStringList fields = readSettingsFields();
        const QList<SettingSlot> controls = settingSlots();
        for (int i = 0; i < controls.size(); ++i) putFieldIntoControl(controls[i], fields[i]);
        ApplySettings(true);
        const QStringList outOfRange = numbersOutOfRange();
        if (!outOfRange.isEmpty())
            dialogs().message(numbersReportedAtLoad(outOfRange), QString(), Dialogs::Icon::Warning);
    });
}

void SetupWindow::Form_Activate() { placeStandard(); }

void SetupWindow::asxToolbar1_ButtonClick(int index) {
    switch (index) {
    case 1: ResetDefaults(); break;
    case 2: SaveSettings(); break;
    default: break;
    }
}

void SetupWindow::ResetDefaults() {
    setCheckValue(lead_in, 0);
    setOptionValue(horizontal, true);
    setOptionValue(vertical, false);
    lead_in_amount->setText(QStringLiteral("0"));
    setCheckValue(oversize_foam, 0);
    foam_blank_depth->setText(QStringLiteral("0"));
    foam_blank_width->setText(QStringLiteral("0"));
    steps_per_inch->setText(QStringLiteral("4000"));
    accel_rate->setText(QStringLiteral("300"));
    max_speed->setText(QStringLiteral("300"));
    x1_dir->setEditText(QStringLiteral("Pin 2"));
    x1_step->setEditText(QStringLiteral("Pin 3"));
    y1_dir->setEditText(QStringLiteral("Pin 4"));
    y1_step->setEditText(QStringLiteral("Pin 5"));
    x2_dir->setEditText(QStringLiteral("Pin 6"));
    x2_step->setEditText(QStringLiteral("Pin 7"));
    y2_dir->setEditText(QStringLiteral("Pin 8"));
    y2_step->setEditText(QStringLiteral("Pin 9"));
    enable->setEditText(QStringLiteral("Not Used"));
    port_address->setEditText(QStringLiteral("378h"));
    setOptionValue(active_low, true);
    setOptionValue(active_high, false);
    setCheckValue(lead_out, 1);
    setCheckValue(reverseX1, 0);
    setCheckValue(reverseY1, 0);
    setCheckValue(reverseX2, 0);
    setCheckValue(reverseY2, 0);
    kerf->setText(QStringLiteral("0"));
    lead_in_Click();
    oversize_foam_Click();
}

void SetupWindow::SaveSettings() {
    // A run keeps the setup it started with. The operator's Done during it
    // is refused rather than held for its end (which a reload of this
    // window is; machine/heldsetup.h says which applies when): the operator
    // is told at once, and neither the file nor the machine changes under
    // the run.
    if (ExclusiveWork::refuses(doneCommand())) return;
    // The record form has no escape for a double quote: such a text would
    // split its field and spoil every field after it at the next start.
    const QString box = boxWithUnstorableText();
    if (!box.isEmpty()) {
        dialogs().message(
            QStringLiteral("The text in the box \"%1\" contains a double quote (\"), which "
                           "settings.txt cannot hold. Remove it and press Done again; "
                           "nothing has been saved.")
                .arg(box),
            QString(), Dialogs::Icon::Warning);
        return;
    }
    // A number out of its range is refused before anything is written: the
    // file and the machine keep the setup they have, and no later start
    // finds a value it cannot put in force.
    const QStringList outOfRange = numbersOutOfRange();
    if (!outOfRange.isEmpty()) {
        dialogs().message(numbersRefusedAtDone(outOfRange), QString(), Dialogs::Icon::Warning);
        return;
    }
    withErrorReport(QStringLiteral("Module 9, Close"), [this] {
        // Written before it is applied, so a setup that could not be kept
        // never drives the machine.
        writeSettingsFields(recordFromControls());
        ApplySettings(false);
        hideForm();
    });
}

QString SetupWindow::doneCommand() { return QStringLiteral("Done in Machine Setup"); }

void SetupWindow::lead_in_Click() {
    const int v = checkValue(lead_in);
    if (v == 1) Frame2->setEnabled(true);
    else if (v == 0) Frame2->setEnabled(false);
}

void SetupWindow::oversize_foam_Click() {
    const int v = checkValue(oversize_foam);
    if (v == 1) Frame4->setEnabled(true);
    else if (v == 0) Frame4->setEnabled(false);
}
