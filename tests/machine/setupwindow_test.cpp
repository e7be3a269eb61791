/*
 * Tests the Machine Setup window against its settings.txt record. The record is one CRLF-ended
 * line of 28 comma-separated fields: #TRUE#/#FALSE# flags, quoted texts and bare numbers, in the
 * control order lead_in, horizontal, vertical, lead_in_amount, oversize_foam, depth, width,
 * steps_per_inch, accel_rate, max_speed, eight pin boxes, enable, port_address, active_low,
 * active_high, lead_out, four reverse boxes, kerf. Loading fills the controls and puts the setup
 * in force in MachineState: port addresses, step and direction masks, step patterns, steps per
 * inch, and lengths in fixed point. SaveSettings (Done) writes the line, applies it only when
 * every check passes, and then hides the window. Load errors are reported with "Module 9, Load
 * Data" and write errors with "Module 9, Close".
 */
#include "machine/setupwindow.h"
#include "machine/stepsperinch.h"
#include "machine/machinestate.h"
#include "machine/setupnumbers.h"
#include "machine/setupwindowcontrols.h"
#include "platform/asxtoolbar.h"
#include "tests/support/doubles.h"
#include "tests/support/operatorclick.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The record that ResetDefaults followed by Done writes. No field contains a comma, which lineWith
// relies on when it splits the line.
const QByteArray defaultLine =
    "0,#TRUE#,#FALSE#,\"0\",0,\"0\",\"0\",\"4000\",\"300\",\"300\",\"Pin 2\",\"Pin 3\",\"Pin 4\","
    "\"Pin 5\",\"Pin 6\",\"Pin 7\",\"Pin 8\",\"Pin 9\",\"Not Used\",\"378h\",#TRUE#,#FALSE#,1,0,0,"
    "0,0,\"0\"";

// Builds the load-error message: number and description, then a bare carriage return before the
// module line.
QString loadReport(const QString& number, const QString& description) {
    return QStringLiteral("Error encountered, Error Number %1, %2\rModule 9, Load Data")
        .arg(number, description);
}

// Builds the same kind of message for a failure while the file is written.
QString closeReport(const QString& number, const QString& description) {
    return QStringLiteral("Error encountered, Error Number %1, %2\rModule 9, Close")
        .arg(number, description);
}

// The default line with field `number` (1-based) replaced as written.
QByteArray lineWith(int number, const QByteArray& field) {
    // Splits on every comma; field number 8 is index 7, so lineWith(8, "\"2000\"") replaces
    // "4000".
    QList<QByteArray> fields = defaultLine.split(',');
    fields[number - 1] = field;
    // Puts back the CRLF ending that SaveSettings writes, so the result compares equal to a saved
    // file.
    return fields.join(',') + "\r\n";
}

// Fixture that writes settings.txt before the window is created, and closes the window so the next
// use reads the file again.
class SetupWindowTest : public WirebenchTest {
protected:
    // The window as the start-up creates it, from the given settings.txt.
    SetupWindow* startWith(const QByteArray& content) {
        // Writes the file first. setupWindow returns an already loaded window unchanged and reads
        // nothing, so tests call closeBox before the next startWith.
        writeProgramFile(QStringLiteral("settings.txt"), content);
        SetupWindow* f = setupWindow();
        return f;
    }
    SetupWindow* startWithDefaults() { return startWith(defaultLine + "\r\n"); }

    // The operator's close box; the next use creates the window again.
    void closeBox(SetupWindow* f) {
        f->showForm();
        f->close();
        // Delivers the deferred delete, so the old window is freed and the next setupWindow()
        // builds a new one from the file.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QByteArray settingsFile() const { return readProgramFile(QStringLiteral("settings.txt")); }
};

TEST_F(SetupWindowTest, ResetDefaultsThenDoneWritesTheDefaultLineAndTheNextStartReadsItBack) {
    // With no file, the load reports error 53; that message is cleared so the later empty-message
    // checks see only what Done does.
    SetupWindow* f = setupWindow();   // no file yet
    dialogs.shown.clear();
    f->showForm();
    // ResetDefaults only fills the controls; SaveSettings writes the line and puts it in force.
    f->ResetDefaults();
    f->SaveSettings();
    EXPECT_EQ(settingsFile(), defaultLine + "\r\n");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(f->isFormVisible());

    closeBox(f);
    SetupWindow* g = setupWindow();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(checkValue(g->lead_in), 0);
    EXPECT_TRUE(g->horizontal->isChecked());
    EXPECT_FALSE(g->vertical->isChecked());
    EXPECT_EQ(g->kerf->text(), QStringLiteral("0"));
    EXPECT_EQ(g->x1_dir->currentText(), QStringLiteral("Pin 2"));
    EXPECT_EQ(g->y2_step->currentText(), QStringLiteral("Pin 9"));
    EXPECT_EQ(g->port_address->currentText(), QStringLiteral("378h"));
    EXPECT_EQ(g->enable->currentText(), QStringLiteral("Not Used"));
    EXPECT_TRUE(g->active_low->isChecked());
    EXPECT_EQ(checkValue(g->lead_out), 1);
    // Both frames stay disabled because lead_in (field 1) and oversize_foam (field 5) are 0.
    EXPECT_FALSE(g->Frame2->isEnabled());
    EXPECT_FALSE(g->Frame4->isEnabled());
    // Saved again unchanged, the record is the same line.
    g->SaveSettings();
    EXPECT_EQ(settingsFile(), defaultLine + "\r\n");
}

TEST_F(SetupWindowTest, EveryFieldLandsInItsControlAndIsWrittenBackInPlace) {
    // Every field differs from the default, so each control's mapping to its field and each
    // written position is tested.
    const QByteArray line =
        "1,#FALSE#,#TRUE#,\"1.25\",1,\"0.5\",\"0.75\",\"2000\",\"301\",\"302\",\"Pin 9\","
        "\"Pin 8\",\"Pin 7\",\"Pin 6\",\"Pin 5\",\"Pin 4\",\"Pin 3\",\"Pin 2\",\"Pin 16\","
        "\"278h\",#FALSE#,#TRUE#,0,1,0,0,1,\".01\"\r\n";
    SetupWindow* f = startWith(line);
    ASSERT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(checkValue(f->lead_in), 1);
    EXPECT_TRUE(f->vertical->isChecked());
    EXPECT_FALSE(f->horizontal->isChecked());
    EXPECT_EQ(f->lead_in_amount->text(), QStringLiteral("1.25"));
    EXPECT_EQ(checkValue(f->oversize_foam), 1);
    EXPECT_EQ(f->foam_blank_depth->text(), QStringLiteral("0.5"));
    EXPECT_EQ(f->foam_blank_width->text(), QStringLiteral("0.75"));
    EXPECT_EQ(f->accel_rate->text(), QStringLiteral("301"));
    EXPECT_EQ(f->max_speed->text(), QStringLiteral("302"));
    EXPECT_EQ(f->x1_dir->currentText(), QStringLiteral("Pin 9"));
    EXPECT_EQ(f->y2_step->currentText(), QStringLiteral("Pin 2"));
    EXPECT_TRUE(f->active_high->isChecked());
    EXPECT_FALSE(f->active_low->isChecked());
    EXPECT_EQ(checkValue(f->lead_out), 0);
    EXPECT_EQ(checkValue(f->reverseX1), 1);
    EXPECT_EQ(checkValue(f->reverseY1), 0);
    EXPECT_EQ(checkValue(f->reverseY2), 1);
    EXPECT_EQ(f->kerf->text(), QStringLiteral(".01"));
    EXPECT_TRUE(f->Frame2->isEnabled());
    EXPECT_TRUE(f->Frame4->isEnabled());
    EXPECT_EQ(f->enable_hold->text(), QStringLiteral("4"));
    EXPECT_EQ(f->enable_hold_bit->text(), QStringLiteral("2"));

    const MachineState& m = ms();
    // 278h is 632 in decimal.
    EXPECT_EQ(m.Port.DataPort, 632);
    EXPECT_EQ(m.Values.StepsPerInch, 2000);
    // Every steps-per-inch case in this file fits 120000 / steps, truncated: 2000 gives 60, 4000
    // gives 30, 4002 gives 29.
    EXPECT_EQ(m.Values.SpeedSliderMax, 60);
    // Lengths are fixed point with four decimal places: 1.25 becomes 12500 and .01 becomes 10000 ×
    // .01 = 100.
    EXPECT_EQ(m.Values.LeadInAmount.raw(), 12500);
    EXPECT_EQ(m.Values.DepthAllowance.raw(), 5000);
    EXPECT_EQ(m.Values.WidthAllowance.raw(), 7500);
    EXPECT_EQ(m.Values.KerfAdjustment.raw(), 100);
    // Pin n maps to data bit n - 2, with mask 1 << (n - 2). The direction pins 9, 7, 5 and 3 of
    // X1, Y1, X2 and Y2 give 128, 32, 8 and 2. Masks are indexed X1, Y1, X2, Y2, unlike StepBit
    // and DirBit.
    EXPECT_EQ((std::array<int16_t, 4>{128, 32, 8, 2}), m.Port.DirMask);   // X1, Y1, X2, Y2
    EXPECT_EQ((std::array<int16_t, 4>{64, 16, 4, 1}), m.Port.StepMask);
    // X1 is reversed, so the back step carries only the step mask 64, without the direction bit
    // 128.
    EXPECT_EQ(m.Patterns.X1BackStep, 64);          // reversed: direction bit low
    EXPECT_EQ(m.Patterns.Y2UpStep, 1);             // reversed
    // Y1 is not reversed, so up carries both the step mask 16 and the direction mask 32.
    EXPECT_EQ(m.Patterns.Y1UpStep, 16 + 32);

    f->SaveSettings();
    EXPECT_EQ(settingsFile(), line);
}

TEST_F(SetupWindowTest, DefaultSetupDrivesPort888WithTheStandardPatterns) {
    startWithDefaults();
    ASSERT_TRUE(dialogs.messages().isEmpty());
    const MachineState& m = ms();
    // 378h is 888, and the control port is the data port + 2, so 890.
    EXPECT_EQ(m.Port.DataPort, 888);
    EXPECT_EQ(m.Port.ControlPort, 890);
    EXPECT_EQ(m.Values.StepsPerInch, 4000);
    EXPECT_EQ(m.Values.SpeedSliderMax, 30);
    EXPECT_EQ(m.Values.KerfAdjustment.raw(), 0);
    // Default step pins 3, 7, 5 and 9 give bits 1, 5, 3 and 7; the direction pins give bits 0, 4,
    // 2 and 6. These arrays are in A_ order: X1, X2, Y1, Y2.
    EXPECT_EQ((std::array<uint8_t, 4>{1, 5, 3, 7}), m.Port.StepBit);    // X1, X2, Y1, Y2
    EXPECT_EQ((std::array<int32_t, 4>{0, 4, 2, 6}), m.Port.DirBit);
    EXPECT_EQ((std::array<int16_t, 4>{2, 8, 32, 128}), m.Port.StepMask);   // X1, Y1, X2, Y2
    EXPECT_EQ((std::array<int16_t, 4>{1, 4, 16, 64}), m.Port.DirMask);
    const StepPatternTable& t = m.Patterns;
    EXPECT_EQ(t.X1ForwardStep, 2);
    // Not reversed: forward is the step mask 2 alone, and back adds the direction mask 1, giving
    // 3.
    EXPECT_EQ(t.X1BackStep, 3);
    // X2 back is step 32 + direction 16.
    EXPECT_EQ(t.X2BackStep, 48);
    // Y1 up is 8 + 4 = 12 and Y2 up is 128 + 64 = 192, so together 204. Down drops both direction
    // bits: 8 + 128 = 136.
    EXPECT_EQ(t.Y1UpStep + t.Y2UpStep, 204);   // the jog window's "Up"
    EXPECT_EQ(t.Y1DownStep + t.Y2DownStep, 136);
    EXPECT_EQ(t.Y2UpDir, 64);
    EXPECT_EQ(t.Y2DownDir, 0);
}

// Without a file the design-time texts ("Combo1", "Text1", ".02") stay, and MachineState keeps its
// zeros.
TEST_F(SetupWindowTest, FirstStartWithoutFileKeepsDesignValuesAndAppliesNothing) {
    SetupWindow* f = setupWindow();
    EXPECT_EQ(dialogs.messages(), QStringList{loadReport("53", "File not found")});
    EXPECT_EQ(f->kerf->text(), QStringLiteral(".02"));
    EXPECT_EQ(f->x1_dir->currentText(), QStringLiteral("Combo1"));
    EXPECT_EQ(f->port_address->currentText(), QStringLiteral("Combo1"));
    EXPECT_EQ(f->enable->currentText(), QStringLiteral("Not Used"));
    EXPECT_EQ(f->enable_hold->text(), QString());
    EXPECT_EQ(f->enable_hold_bit->text(), QStringLiteral("Text1"));
    EXPECT_FALSE(f->horizontal->isChecked());
    EXPECT_FALSE(f->vertical->isChecked());
    EXPECT_TRUE(f->active_low->isChecked());
    EXPECT_EQ(checkValue(f->lead_out), 1);
    EXPECT_EQ(f->steps_per_inch->text(), QStringLiteral("4000"));
    EXPECT_FALSE(f->Frame2->isEnabled());
    EXPECT_FALSE(f->Frame4->isEnabled());
    EXPECT_FALSE(f->accel_rate->isEnabled());
    EXPECT_FALSE(f->enable_hold_bit->isEnabled());
    EXPECT_EQ(ms().Port.DataPort, 0);
    EXPECT_EQ(ms().Values.StepsPerInch, 0);
    EXPECT_EQ(ms().Patterns.X1BackStep, 0);

    // A bare "Done" keeps the design texts and leaves the lines unset.
    dialogs.shown.clear();
    f->showForm();
    // Done with design values still writes and applies. "Combo1" names no pin or port, so every
    // mask and the data port stay 0, the control port is 0 + 2, and kerf .02 becomes 200.
    f->SaveSettings();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(settingsFile(),
              "0,#FALSE#,#FALSE#,\"0\",0,\"0\",\"0\",\"4000\",\"300\",\"300\",\"Combo1\",\"Combo1\","
              "\"Combo1\",\"Combo1\",\"Combo1\",\"Combo1\",\"Combo1\",\"Combo1\",\"Not Used\","
              "\"Combo1\",#TRUE#,#FALSE#,1,0,0,0,0,\".02\"\r\n");
    EXPECT_EQ(ms().Port.DataPort, 0);
    EXPECT_EQ(ms().Port.ControlPort, 2);
    EXPECT_EQ(ms().Port.StepMask, (std::array<int16_t, 4>{}));
    EXPECT_EQ(ms().Values.StepsPerInch, 4000);
    EXPECT_EQ(ms().Values.KerfAdjustment.raw(), 200);
}

TEST_F(SetupWindowTest, CaptionsListsAndLabelsAsDesigned) {
    SetupWindow* f = setupWindow();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Machine Setup"));
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    const std::pair<QGroupBox*, const char*> frames[] = {
        {f->Frame1, "Lead-In Cut Options"}, {f->Frame2, "Set Lead-In Direction"},
        {f->Frame3, "Foam Blank Options"},  {f->Frame4, "Amounts"},
        {f->Frame5, "Stepper Motor Options"}, {f->Frame6, "Machine Setup"},
        {f->Frame7, "Parallel Port Address"}, {f->Frame8, "Kerf Adjustment"}};
    for (const auto& [frame, caption] : frames) EXPECT_EQ(frame->title(), QLatin1String(caption));
    // Frame2 sits inside Frame1 and Frame4 inside Frame3, so a disabled inner frame disables its
    // amount boxes with it.
    EXPECT_EQ(f->Frame2->parentWidget(), f->Frame1);
    EXPECT_EQ(f->Frame4->parentWidget(), f->Frame3);
    EXPECT_EQ(f->lead_in_amount->parentWidget(), f->Frame2);
    EXPECT_EQ(f->foam_blank_depth->parentWidget(), f->Frame4);

    const std::pair<QAbstractButton*, const char*> buttons[] = {
        {f->lead_in, "Use Lead-In/Lead-Out Cut"}, {f->horizontal, "Horizontal"},
        {f->vertical, "Vertical"}, {f->lead_out, "Reverse Lead-Out Cut"},
        {f->oversize_foam, "Oversize Foam Blank"}, {f->reverseX1, "Reverse X1 Direction"},
        {f->reverseY1, "Reverse Y1 Direction"}, {f->reverseX2, "Reverse X2 Direction"},
        {f->reverseY2, "Reverse Y2 Direction"}, {f->active_low, "Active Low"},
        {f->active_high, "Active High"}};
    for (const auto& [button, caption] : buttons) EXPECT_EQ(button->text(), QLatin1String(caption));

    auto items = [](const QComboBox* c) {
        QStringList list;
        for (int i = 0; i < c->count(); ++i) list << c->itemText(i);
        return list;
    };
    const QStringList pins{"Pin 2", "Pin 3", "Pin 4", "Pin 5", "Pin 6", "Pin 7", "Pin 8", "Pin 9"};
    for (const QComboBox* c : {f->x1_dir, f->x1_step, f->y1_dir, f->y1_step, f->x2_dir, f->x2_step,
                               f->y2_dir, f->y2_step}) {
        EXPECT_EQ(items(c), pins) << c->objectName().toStdString();
        // The pin boxes are editable, so any typed text can reach SaveSettings; the exact-match
        // tests below depend on this.
        EXPECT_TRUE(c->isEditable());
    }
    EXPECT_EQ(items(f->enable), (QStringList{"Pin 1", "Pin 14", "Pin 16", "Pin 17", "Not Used"}));
    EXPECT_EQ(items(f->port_address), (QStringList{"378h", "278h", "3BCh"}));
    EXPECT_TRUE(f->enable->isEditable());
    EXPECT_TRUE(f->port_address->isEditable());

    QStringList labels;
    for (const QLabel* l : f->findChildren<QLabel*>()) labels << l->text();
    for (const char* text : {"Amount - inches", "Width - inches", "Depth - Inches", "Steps per inch",
                             "Accelerate - Hz/s", "Max. Speed - Hz", "X1 Direction", "X1 Step",
                             "Y1 Direction", "Y1 Step", "X2 Direction", "X2 Step", "Y2 Direction",
                             "Y2 Step", "Hot Wire Control", "Port Address", "Cutting Wire Diameter",
                             "inches"})
        EXPECT_TRUE(labels.contains(QLatin1String(text))) << text;
    // Only the Accelerate and Max. Speed labels are checked for being disabled.
    for (const QLabel* l : f->findChildren<QLabel*>()) {
        if (l->text().startsWith(QLatin1String("Accelerate")) || l->text().startsWith(QLatin1String("Max."))) {
            EXPECT_FALSE(l->isEnabled()) << l->text().toStdString();
        }
    }
    EXPECT_FALSE(f->max_speed->isEnabled());
    EXPECT_EQ(f->accel_rate->text(), QStringLiteral("300"));
    EXPECT_EQ(f->max_speed->text(), QStringLiteral("300"));
    EXPECT_EQ(f->lead_in_amount->text(), QStringLiteral("0"));
    EXPECT_EQ(f->foam_blank_width->text(), QStringLiteral("0"));
    EXPECT_EQ(f->foam_blank_depth->text(), QStringLiteral("0"));
    EXPECT_EQ(checkValue(f->lead_in), 0);
    EXPECT_EQ(checkValue(f->oversize_foam), 0);
}

TEST_F(SetupWindowTest, ToolbarButtonsResetAndSaveAndTheThirdDoesNothing) {
    SetupWindow* f = setupWindow();
    AsxToolbar* bar = f->asxToolbar1;
    // Toolbar buttons are numbered from 1.
    ASSERT_EQ(bar->ButtonCount(), 3);
    EXPECT_EQ(bar->ButtonCaption(1), QStringLiteral("Reset Defaults"));
    EXPECT_EQ(bar->ButtonToolTip(1), QStringLiteral("Reset Default Values"));
    EXPECT_EQ(bar->ButtonCaption(2), QStringLiteral("Done"));
    EXPECT_EQ(bar->ButtonToolTip(2), QStringLiteral("Done"));
    EXPECT_EQ(bar->ButtonCaption(3), QString());

    // Button 3 has no effect: kerf keeps its design text and no settings.txt is created.
    emit bar->ButtonClick(3);
    EXPECT_EQ(f->kerf->text(), QStringLiteral(".02"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("settings.txt"))));
    // Reset fills the controls only; the data port stays 0 until Done.
    emit bar->ButtonClick(1);
    EXPECT_EQ(f->kerf->text(), QStringLiteral("0"));
    EXPECT_EQ(f->x1_step->currentText(), QStringLiteral("Pin 3"));
    EXPECT_EQ(ms().Port.DataPort, 0);   // not applied before "Done"
    emit bar->ButtonClick(2);
    EXPECT_EQ(settingsFile(), defaultLine + "\r\n");
    EXPECT_EQ(ms().Port.DataPort, 888);
}

TEST_F(SetupWindowTest, PinTextsMustMatchExactlyOrLeaveTheLineAsItWas) {
    SetupWindow* f = startWithDefaults();
    // None of these matches a pin text exactly (wrong case, pin 10, extra spaces, a bare number,
    // or pin 1, which is not in the list). The X1 step line therefore keeps the pin 3 values from
    // the start: mask 2, bit 1, back pattern 3.
    for (const char* text : {"pin 4", "Pin 10", "Pin 4 ", "Pin  4", "4", "Pin 1"}) {
        SCOPED_TRACE(text);
        f->x1_step->setEditText(QLatin1String(text));
        f->showForm();
        f->SaveSettings();
        EXPECT_EQ(ms().Port.StepMask[B_X1], 2);
        EXPECT_EQ(ms().Port.StepBit[A_X1], 1);
        EXPECT_EQ(ms().Patterns.X1BackStep, 3);
    }
    // Pin 4 gives bit 4 - 2 = 2 and mask 4.
    f->x1_step->setEditText(QStringLiteral("Pin 4"));
    f->SaveSettings();
    EXPECT_EQ(ms().Port.StepMask[B_X1], 4);
    EXPECT_EQ(ms().Port.StepBit[A_X1], 2);
}

TEST_F(SetupWindowTest, OnePinForTwoLinesIsAcceptedAndThePatternsAreSums) {
    SetupWindow* f = startWithDefaults();
    // Step and direction now share pin 2, mask 1. Forward is 1, and back is step 1 + direction 1 =
    // 2: the sum carries into pin 3's bit instead of being refused.
    f->x1_step->setEditText(QStringLiteral("Pin 2"));
    f->SaveSettings();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(ms().Patterns.X1ForwardStep, 1);
    EXPECT_EQ(ms().Patterns.X1BackStep, 2);   // carries into the bit of pin 3
    EXPECT_EQ(ms().Port.StepBit[A_X1], 0);
    EXPECT_EQ(ms().Port.DirBit[A_X1], 0);
}

TEST_F(SetupWindowTest, UnknownPortTextKeepsTheLastRecognisedAddressOfThisWindow) {
    SetupWindow* f = startWithDefaults();
    // Port texts are matched exactly, so lowercase is not recognised; the address stays at the 888
    // this window last recognised.
    f->port_address->setEditText(QStringLiteral("3bch"));
    f->SaveSettings();
    EXPECT_EQ(ms().Port.DataPort, 888);
    f->port_address->setEditText(QStringLiteral("3BCh"));
    f->SaveSettings();
    EXPECT_EQ(ms().Port.DataPort, 956);
    EXPECT_EQ(ms().Port.ControlPort, 958);
    f->port_address->setEditText(QStringLiteral("278h"));
    f->SaveSettings();
    EXPECT_EQ(ms().Port.DataPort, 632);

    // A new window knows no address yet.
    f->port_address->setEditText(QStringLiteral("3bch"));
    f->SaveSettings();
    closeBox(f);
    setupWindow();
    EXPECT_EQ(ms().Port.DataPort, 0);
    EXPECT_EQ(ms().Port.ControlPort, 2);
}

TEST_F(SetupWindowTest, HotWirePinAndPolarityFillTheHoldBoxes) {
    struct Case {
        bool activeHigh;
        const char* pin;
        const char* hold;
        const char* bit;
    };
    // Bit is 0, 1, 2 and 3 for pins 1, 14, 16 and 17. Hold is that bit's weight (1, 2, 4, 8) for
    // pins 1, 14 and 17 under Active Low and for pin 16 under Active High, and 0 in every other
    // case.
    const Case cases[] = {
        {false, "Pin 1", "1", "0"}, {false, "Pin 14", "2", "1"}, {false, "Pin 16", "0", "2"},
        {false, "Pin 17", "8", "3"}, {true, "Pin 1", "0", "0"},  {true, "Pin 14", "0", "1"},
        {true, "Pin 16", "4", "2"},  {true, "Pin 17", "0", "3"},
    };
    SetupWindow* f = startWithDefaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.activeHigh).arg(c.pin).toStdString());
        setOptionValue(c.activeHigh ? f->active_high : f->active_low, true);
        f->enable->setEditText(QLatin1String(c.pin));
        f->SaveSettings();
        EXPECT_EQ(f->enable_hold->text(), QLatin1String(c.hold));
        EXPECT_EQ(f->enable_hold_bit->text(), QLatin1String(c.bit));
        // "Not Used", or a text that is no hot-wire pin, leaves both as they were.
        for (const char* other : {"Not Used", "pin 14"}) {
            f->enable->setEditText(QLatin1String(other));
            f->SaveSettings();
            EXPECT_EQ(f->enable_hold->text(), QLatin1String(c.hold));
            EXPECT_EQ(f->enable_hold_bit->text(), QLatin1String(c.bit));
        }
    }
}

TEST_F(SetupWindowTest, LengthsAndStepsPerInchTakeTheLeadingNumber) {
    struct Case {
        const char* steps;
        int32_t stepsPerInch;
        int16_t sliderMax;
    };
    // The leading number is taken: trailing words are ignored and a leading space is skipped. A
    // half is rounded to even, so 4000.5 gives 4000 and 4001.5 gives 4002.
    const Case cases[] = {{"2000", 2000, 60},   {"2000 steps", 2000, 60}, {"4000.5", 4000, 30},
                          {"4001.5", 4002, 29}, {" 3937", 3937, 30},      {"4", 4, 30000}};
    SetupWindow* f = startWithDefaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        f->steps_per_inch->setText(QLatin1String(c.steps));
        f->SaveSettings();
        EXPECT_EQ(ms().Values.StepsPerInch, c.stepsPerInch);
        EXPECT_EQ(ms().Values.SpeedSliderMax, c.sliderMax);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // "1.5 in" gives 15000 from its leading number; "abc" has no number and gives 0 rather than an
    // error.
    f->lead_in_amount->setText(QStringLiteral("1.5 in"));
    f->kerf->setText(QStringLiteral(".0125"));
    f->foam_blank_width->setText(QStringLiteral("0.25"));
    f->foam_blank_depth->setText(QStringLiteral("abc"));
    f->SaveSettings();
    EXPECT_EQ(ms().Values.LeadInAmount.raw(), 15000);
    EXPECT_EQ(ms().Values.KerfAdjustment.raw(), 125);
    EXPECT_EQ(ms().Values.WidthAllowance.raw(), 2500);
    EXPECT_EQ(ms().Values.DepthAllowance.raw(), 0);
}

TEST_F(SetupWindowTest, CheckBoxFieldsAreRoundedHalfToEvenAndSetThePatterns) {
    // Field 24 reverses X1; field 27 1.5 rounds to 2, a grayed box that
    // leaves the Y2 patterns unbuilt.
    QByteArray line = lineWith(24, "1");
    line = line.replace(",0,0,0,\"0\"\r\n", ",0,0,1.5,\"0\"\r\n");
    SetupWindow* f = startWith(line);
    ASSERT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(checkValue(f->reverseX1), 1);
    EXPECT_EQ(checkValue(f->reverseY2), 2);
    // Reversed X1 swaps the patterns: forward is step 2 + direction 1 = 3, and back is 2.
    EXPECT_EQ(ms().Patterns.X1ForwardStep, 3);
    EXPECT_EQ(ms().Patterns.X1BackStep, 2);
    EXPECT_TRUE(ms().Patterns.AxisReversed[B_X1]);
    // The grayed Y2 box leaves Y2's patterns at 0, while Y1's are built as usual: 8 + 4 = 12.
    EXPECT_EQ(ms().Patterns.Y2UpStep, 0);
    EXPECT_EQ(ms().Patterns.Y1UpStep, 12);
    // Saved back as a whole number, like the other reverse boxes.
    f->SaveSettings();
    EXPECT_TRUE(settingsFile().endsWith(",1,0,0,2,\"0\"\r\n"));
}

TEST_F(SetupWindowTest, ClicksOnAGrayedBoxOnlyEverCheckAndClear) {
    // A grayed reverse box leaves its axis without patterns; the file may
    // hold one, but the operator's clicks must never bring it back.
    SetupWindow* f = startWith(lineWith(27, "2"));
    ASSERT_EQ(checkValue(f->reverseY2), 2);
    f->showForm();
    QList<int> seen;
    for (int i = 0; i < 4; ++i) {
        // Each click on a box loaded as grayed moves only between checked (1) and cleared (0).
        f->reverseY2->click();
        seen << checkValue(f->reverseY2);
    }
    EXPECT_EQ(seen, (QList<int>{1, 0, 1, 0}));
}

TEST_F(SetupWindowTest, LeadInAndOversizeEnableTheirFrames) {
    // The replace matches fields 4 to 6 and sets oversize_foam (field 5) to 1, so both lead_in and
    // oversize_foam start checked.
    SetupWindow* f = startWith(lineWith(1, "1").replace(",\"0\",0,\"0\"", ",\"0\",1,\"0\""));
    ASSERT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(f->Frame2->isEnabled());
    EXPECT_TRUE(f->Frame4->isEnabled());
    // Setting the box to grayed (2) leaves Frame2 as it was; only 0 disables it.
    setCheckValue(f->lead_in, 2);   // grayed changes nothing
    EXPECT_TRUE(f->Frame2->isEnabled());
    setCheckValue(f->lead_in, 0);
    EXPECT_FALSE(f->Frame2->isEnabled());
    // ResetDefaults clears oversize_foam, which disables Frame4.
    f->ResetDefaults();
    EXPECT_FALSE(f->Frame4->isEnabled());
}

TEST_F(SetupWindowTest, ShortFileChangesNoControl) {
    // The line ends before field 15. The failure comes before any control is set: x1_dir (field
    // 11) and horizontal (field 2) keep their design values.
    SetupWindow* f = startWith(defaultLine.left(defaultLine.indexOf("\"Pin 6\"")) + "\r\n");
    EXPECT_EQ(dialogs.messages(), QStringList{loadReport("62", "Input past end of file")});
    EXPECT_EQ(f->x1_dir->currentText(), QStringLiteral("Combo1"));
    EXPECT_FALSE(f->horizontal->isChecked());
    EXPECT_EQ(ms().Values.StepsPerInch, 0);
}

TEST_F(SetupWindowTest, FieldThatDoesNotConvertStopsAtItsControl) {
    QByteArray line = lineWith(1, "1");
    // Field 4 becomes "1.5" and field 5 becomes abc. Controls are set in field order up to the one
    // that does not convert, so lead_in, horizontal and lead_in_amount change and the rest do not.
    line = line.replace(",\"0\",0,", ",\"1.5\",abc,");   // fields 4 and 5
    SetupWindow* f = startWith(line);
    EXPECT_EQ(dialogs.messages(), QStringList{loadReport("13", "Type mismatch")});
    EXPECT_EQ(checkValue(f->lead_in), 1);
    EXPECT_TRUE(f->horizontal->isChecked());
    EXPECT_EQ(f->lead_in_amount->text(), QStringLiteral("1.5"));
    EXPECT_EQ(f->x1_dir->currentText(), QStringLiteral("Combo1"));
    EXPECT_EQ(f->kerf->text(), QStringLiteral(".02"));
    EXPECT_EQ(ms().Values.StepsPerInch, 0);   // nothing applied
    EXPECT_EQ(ms().Port.DataPort, 0);

    dialogs.shown.clear();
    closeBox(f);
    // A flag field that is neither #TRUE# nor #FALSE# is also a type mismatch.
    startWith(lineWith(2, "maybe"));
    EXPECT_EQ(dialogs.messages(), QStringList{loadReport("13", "Type mismatch")});

    // A number that no check box can hold stops there as well.
    dialogs.shown.clear();
    closeBox(setupWindow());
    // A check box holds only 0, 1 or 2, so 3 gives error 380. The pin boxes (fields 11 to 18) were
    // set before field 24, which is why x1_dir shows Pin 2.
    SetupWindow* g = startWith(lineWith(24, "3"));
    EXPECT_EQ(dialogs.messages(), QStringList{loadReport("380", "Invalid property value")});
    EXPECT_EQ(g->x1_dir->currentText(), QStringLiteral("Pin 2"));
    EXPECT_EQ(checkValue(g->reverseX1), 0);
}

TEST_F(SetupWindowTest, ATextLongerThanItsBoxIsRefusedNotCut) {
    // 32768 characters is one more than a box takes; the limit 32767 is accepted below.
    const QByteArray longText(32768, '7');
    SetupWindow* f = startWith(lineWith(8, '"' + longText + '"'));   // steps_per_inch
    EXPECT_EQ(dialogs.messages(), QStringList{loadReport("13", "Type mismatch")});
    // Field 7 comes before the refused field 8, so it is set; field 8 and everything after it are
    // not.
    EXPECT_EQ(f->foam_blank_width->text(), QStringLiteral("0"));   // the field before it is set
    EXPECT_EQ(f->steps_per_inch->text(), QStringLiteral("4000"));
    EXPECT_EQ(ms().Values.StepsPerInch, 0);   // nothing applied

    // A combo box's text the same; one at the limit is taken whole.
    dialogs.shown.clear();
    closeBox(f);
    f = startWith(lineWith(19, '"' + longText + '"'));   // enable
    EXPECT_EQ(dialogs.messages(), QStringList{loadReport("13", "Type mismatch")});
    EXPECT_EQ(f->y2_step->currentText(), QStringLiteral("Pin 9"));
    dialogs.shown.clear();
    closeBox(f);
    f = startWith(lineWith(9, '"' + longText.left(32767) + '"'));   // accel_rate
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(f->accel_rate->text().size(), 32767);
}

// A number out of its range (steps per inch that drive no machine or
// overflow the speed slider, a length beyond the fixed-point range) never
// reaches the file or the machine: Done refuses it before writing; a file
// that holds one (written by hand) is reported at its load, that value is
// not put in force and every other one is.
TEST_F(SetupWindowTest, ANumberOutOfRangeIsRefusedAtDoneAndReportedAtLoad) {
    // box is a pointer to the SetupWindow member that holds the case's line edit, so one loop can
    // set and read a different box in each case.
    struct Case {
        int field;
        QLineEdit* SetupWindow::*box;
        const char* boxName;
        const char* text;
    };
    using W = SetupWindow;
    const Case cases[] = {
        {8, &W::steps_per_inch, "Steps per inch", "none"},
        {8, &W::steps_per_inch, "Steps per inch", "-.4"},
        {8, &W::steps_per_inch, "Steps per inch", "3"},
        {8, &W::steps_per_inch, "Steps per inch", "1e10"},
        {28, &W::kerf, "Cutting Wire Diameter", "1e300"},
        {4, &W::lead_in_amount, "Amount - inches", "1e15"},
        {6, &W::foam_blank_depth, "Depth - Inches", "-1e16"},
        {7, &W::foam_blank_width, "Width - inches", "922337203685477.5808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetupWindow* f = startWithDefaults();
        const QByteArray saved = settingsFile();
        const QString sentence = c.field == 8 ? stepsPerInchOutOfRange(QLatin1String(c.boxName), QLatin1String(c.text))
                                                : lengthOutOfRange(QLatin1String(c.boxName), QLatin1String(c.text));
        f->showForm();
        dialogs.shown.clear();
        // A valid kerf and steps per inch go in first, so in each case only the box under test is
        // out of range; the field 8 and field 28 cases overwrite one of them.
        f->kerf->setText(QStringLiteral(".05"));
        f->steps_per_inch->setText(QStringLiteral("2000"));
        (f->*c.box)->setText(QLatin1String(c.text));
        // Refused before writing: the window stays open, the file is unchanged, and the machine
        // keeps the defaults put in force by startWithDefaults.
        EXPECT_TRUE(clickAsOperator(f->asxToolbar1->buttonWidget(2)));   // Done
        EXPECT_EQ(dialogs.messages(), QStringList{numbersRefusedAtDone({sentence})});
        EXPECT_TRUE(f->isFormVisible());
        EXPECT_EQ(settingsFile(), saved);
        EXPECT_EQ(ms().Values.StepsPerInch, 4000);
        EXPECT_EQ(ms().Values.KerfAdjustment.raw(), 0);
        EXPECT_EQ(ms().Values.SpeedSliderMax, 30);

        // The same value in the file, beside a kerf and steps per inch
        // of its own: the rest of the setup is in force.
        dialogs.shown.clear();
        closeBox(f);
        QByteArray line = lineWith(c.field, '"' + QByteArray(c.text) + '"');
        // The file gets steps 2000 and kerf .05 wherever the case does not replace them, so the
        // values expected below tell which fields were put in force.
        if (c.field != 8) line = line.replace("\"4000\"", "\"2000\"");
        if (c.field != 28) line = line.replace(",\"0\"\r\n", ",\".05\"\r\n");
        f = startWith(line);
        EXPECT_EQ(dialogs.messages(), QStringList{numbersReportedAtLoad({sentence})});
        EXPECT_EQ((f->*c.box)->text(), QLatin1String(c.text)) << "shown for the operator to correct";
        EXPECT_EQ(ms().Port.DataPort, 888);
        EXPECT_EQ(ms().Values.StepsPerInch, c.field == 8 ? 4000 : 2000);
        EXPECT_EQ(ms().Values.SpeedSliderMax, c.field == 8 ? 30 : 60);
        EXPECT_EQ(ms().Values.KerfAdjustment.raw(), c.field == 28 ? 0 : 500);
        closeBox(f);
        // Each case then starts from a machine state set only by its own defaults.
        resetMachineState();
    }
    // The words as the operator reads them.
    EXPECT_EQ(numbersReportedAtLoad({lengthOutOfRange(QStringLiteral("Cutting Wire Diameter"), QStringLiteral("1e300"))}),
              QStringLiteral("settings.txt holds a number out of range. The box \"Cutting Wire Diameter\" holds "
                             "\"1e300\": a length must be a number from -922337203685477 to 922337203685477 "
                             "inches. That value is not put in force; the other settings are. Correct the box "
                             "in Machine Setup and press Done."));
    EXPECT_EQ(stepsPerInchRefusedText(QStringLiteral("3")),
              QStringLiteral("The box \"Steps per inch\" holds \"3\": steps per inch must be a whole number from "
                             "4 to 2147483647. Correct it and press Done again. Nothing has been saved, and the "
                             "machine keeps its setup."));
}

TEST_F(SetupWindowTest, DoubleQuoteInATextIsRefusedAndNothingIsWritten) {
    SetupWindow* f = startWithDefaults();
    f->showForm();
    // A double quote cannot be written inside a quoted field, so Done refuses it and names the
    // box. The file, the machine (steps still 4000) and the open window all stay as they were.
    f->y1_dir->setEditText(QStringLiteral("Pin \"4\""));
    f->steps_per_inch->setText(QStringLiteral("2000"));
    f->SaveSettings();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("\"Y1 Direction\"")));
    EXPECT_EQ(settingsFile(), defaultLine + "\r\n");
    EXPECT_EQ(ms().Values.StepsPerInch, 4000);
    EXPECT_TRUE(f->isFormVisible());
}

TEST_F(SetupWindowTest, FileThatCannotBeWrittenAppliesNothing) {
    SetupWindow* f = setupWindow();   // no file: design values
    // A folder named settings.txt makes the write fail. That is reported as a Close error and
    // nothing is applied.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("settings.txt")));
    dialogs.shown.clear();
    f->showForm();
    f->ResetDefaults();
    f->SaveSettings();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().endsWith(QStringLiteral("\rModule 9, Close")));
    EXPECT_EQ(ms().Port.DataPort, 0);
    EXPECT_EQ(ms().Values.StepsPerInch, 0);
    EXPECT_TRUE(f->isFormVisible());
}

// Whoever runs the program (root included, as the direct port needs), a
// settings.txt the operator made read-only is kept as it is.
TEST_F(SetupWindowTest, AReadOnlySettingsFileIsKeptAndReported) {
    // Write bits are removed for everyone; the expectations below require that the file and its
    // mode survive even when the program runs as root.
    const QFileDevice::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    SetupWindow* f = startWithDefaults();
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("settings.txt")), readOnly));
    f->showForm();
    f->steps_per_inch->setText(QStringLiteral("2000"));
    EXPECT_TRUE(clickAsOperator(f->asxToolbar1->buttonWidget(2)));   // Done
    EXPECT_EQ(dialogs.messages(),
              QStringList{closeReport(QStringLiteral("75"),
                                      QStringLiteral("Path/File access error: ") +
                                          QDir::toNativeSeparators(path(QStringLiteral("settings.txt"))) +
                                          QStringLiteral(" is read-only"))});
    EXPECT_EQ(settingsFile(), defaultLine + "\r\n");
    EXPECT_FALSE(QFile::permissions(path(QStringLiteral("settings.txt"))) &
                 (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    EXPECT_EQ(ms().Values.StepsPerInch, 4000);
    EXPECT_TRUE(f->isFormVisible());
}

// The operator keeps settings.txt elsewhere and links it into the program
// folder: Done writes the file the link leads to, and the link stays.
TEST_F(SetupWindowTest, DoneThroughALinkedSettingsFileWritesTheFileItLeadsTo) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("machine")));
    const QString kept = path(QStringLiteral("machine/settings.txt"));
    writeProgramFile(QStringLiteral("machine/settings.txt"), defaultLine + "\r\n");
    // The link target is relative, so it resolves against the program folder where the link is.
    ASSERT_TRUE(QFile::link(QStringLiteral("machine/settings.txt"), path(QStringLiteral("settings.txt"))));
    SetupWindow* f = setupWindow();
    f->showForm();
    f->steps_per_inch->setText(QStringLiteral("2000"));
    EXPECT_TRUE(clickAsOperator(f->asxToolbar1->buttonWidget(2)));   // Done
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("settings.txt"))).isSymLink());
    // The linked-to file gets the new line, with field 8 set to 2000, while the link itself stays
    // a link.
    EXPECT_EQ(readProgramFile(QStringLiteral("machine/settings.txt")), lineWith(8, "\"2000\""));
    EXPECT_EQ(ms().Values.StepsPerInch, 2000);
}

TEST_F(SetupWindowTest, DoneHidesAndKeepsTheWindowTheCloseBoxDiscardsUnsavedEdits) {
    SetupWindow* f = startWithDefaults();
    f->showForm();
    f->kerf->setText(QStringLiteral(".05"));
    // Done applies kerf .05 (raw 500) and hides the window, but keeps the same instance loaded.
    f->SaveSettings();
    EXPECT_FALSE(f->isFormVisible());
    EXPECT_EQ(setupWindow(), f);
    EXPECT_EQ(setupWindow()->kerf->text(), QStringLiteral(".05"));

    f->kerf->setText(QStringLiteral(".5"));   // not confirmed
    // The close box discards the unconfirmed .5; the next window reads .05 back from the file.
    closeBox(f);
    EXPECT_FALSE(setupWindowLoaded());
    // Reading a control creates the window again from the file.
    EXPECT_EQ(setupWindow()->kerf->text(), QStringLiteral(".05"));
    EXPECT_TRUE(setupWindowLoaded());
    EXPECT_EQ(ms().Values.KerfAdjustment.raw(), 500);
}

} // namespace
