/*
 * Checks the rules the setup windows share, display rounding and the cut-speed cap, then the wing
 * and foam setup windows themselves. Each SetupTest begins from a settings file with the defaults
 * and a machine setup window loaded from it, which gives a speed slider maximum of 30. The setup
 * windows write the shared cut speed and the left and right tower chords only through Setup
 * Complete. Tests seed those values with 3, 7 and 8 to prove a path leaves them alone. Answers to
 * questions are queued in dialogs.inputs, and every dialog is recorded in dialogs.shown.
 */
#include "machine/machinestate.h"
#include "machine/setupwindow.h"
#include "machine/setupwindowcontrols.h"
#include "machine/windowregistry.h"
#include "platform/asxtoolbar.h"
#include "platform/runtimeerror.h"
#include "shapes/cutspeedcap.h"
#include "shapes/foamsetupwindow.h"
#include "shapes/roundfordisplay.h"
#include "shapes/wingsetupwindow.h"
#include "tests/support/doubles.h"
#include "tests/support/operatorclick.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <map>
#include <memory>

namespace {

// settings.txt as the machine setup window's defaults write it: 4000 steps
// per inch, so the fastest cut speed is 15 in./minute.
const QByteArray defaultSettings =
    "0,#TRUE#,#FALSE#,\"0\",0,\"0\",\"0\",\"4000\",\"300\",\"300\",\"Pin 2\",\"Pin 3\",\"Pin 4\","
    "\"Pin 5\",\"Pin 6\",\"Pin 7\",\"Pin 8\",\"Pin 9\",\"Not Used\",\"378h\",#TRUE#,#FALSE#,1,0,0,"
    "0,0,\"0\"\r\n";

// Shorthand for the Currency values the machine state stores and the tests compare against.
Currency fixed(double value) { return Currency::fromDouble(value); }

// A calculator stand-in, for the window names no calculator has registered
// in this test program.
class StubCalculator : public FormBase {
public:
    StubCalculator() { setWindowTitle(QStringLiteral("stub")); }
};

// Registers a window under name only when nothing has yet. A calculator the program already
// registered therefore keeps its place.
void registerStub(const QString& name) {
    if (isWindowRegistered(name)) return;
    // One slot per name for the whole test program, as the registry keeps it.
    static std::map<QString, std::unique_ptr<FormSlot<StubCalculator>>> stubs;
    // The slot is made once per name and reused by later tests. The captured pointer stays valid
    // because the static map owns the slot for the whole program.
    std::unique_ptr<FormSlot<StubCalculator>>& stub = stubs[name];
    if (!stub) stub = std::make_unique<FormSlot<StubCalculator>>();
    FormSlot<StubCalculator>* s = stub.get();
    // The registry gets two callbacks over the same slot: one yields the window, the other whether
    // it is loaded.
    registerWindow(name, [s] { return s->get(); }, [s] { return s->isLoaded(); });
}

// The loaded flag is checked first, so a window that was never opened counts as not shown.
bool windowShown(const QString& name) {
    return isWindowLoaded(name) && window(name)->isFormVisible();
}

class SetupTest : public WirebenchTest {
protected:
    void SetUp() override {
        WirebenchTest::SetUp();
        // Written before setupWindow() so the window loads these values.
        writeProgramFile(QStringLiteral("settings.txt"), defaultSettings);
        setupWindow();
        dialogs.shown.clear();
    }

    // Allowances default to 0, so a caller that passes only the state sets no allowance.
    void setOversize(int value, double depth = 0, double width = 0) {
        setCheckValue(setupWindow()->oversize_foam, value);
        ms().Values.DepthAllowance = fixed(depth);
        ms().Values.WidthAllowance = fixed(width);
    }

    // Types into a box as the operator does, key by key.
    static void type(QLineEdit* box, const QString& text) {
        // Select-all plus Delete empties the box by keystroke. The text then arrives one key at a
        // time, which is what lets the windows cap a cut speed as it is typed.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // What the previous setup left, so a test sees whether anything changed.
    void presetSharedValues() {
        // Marker values that no tested path writes, so any change shows a store happened.
        ms().Timing.CutSpeed = fixed(3);
        ms().Setup.SetupLeftChord = fixed(7);
        ms().Setup.SetupRightChord = fixed(8);
    }
    void expectSharedValuesUntouched() {
        EXPECT_EQ(ms().Timing.CutSpeed, fixed(3));
        EXPECT_EQ(ms().Setup.SetupLeftChord, fixed(7));
        EXPECT_EQ(ms().Setup.SetupRightChord, fixed(8));
    }

    static void closeBox(FormBase* f) {
        f->showForm();
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// ---------------------------------------------------------------- shared rules

TEST(RoundForDisplay, TwoDecimalsWithoutTrailingZeros) {
    // 11.625 is exact in binary, so "11.63" shows that halves round up here. The four-decimal
    // form, by contrast, rounds 0.00005 to the even 0. The result 0.995 → "1" also shows trailing
    // zeros dropped.
    EXPECT_EQ(RoundForDisplay(0.995), "1");
    EXPECT_EQ(RoundForDisplay(20.6968), "20.7");
    EXPECT_EQ(RoundForDisplay(-0.25), "-0.25");
    EXPECT_EQ(RoundForDisplay(0.05), "0.05");
    EXPECT_EQ(RoundForDisplay(11.625), "11.63");
    EXPECT_EQ(RoundForDisplay(0), "0");
}

TEST(RoundForDisplay, ValuesNoDisplayCanHoldRaiseOverflow) {
    for (double v : {1e300, -1e300, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        try {
            RoundForDisplay(v);
            // Reached only when no error was raised.
            ADD_FAILURE() << v;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), Err::Overflow);
        }
    }
}

TEST_F(SetupTest, CutSpeedCapIsHalfTheSliderMaximum) {
    // Guards the default that every case below relies on.
    ASSERT_EQ(ms().Values.SpeedSliderMax, 30);
    struct Case { int16_t sliderMax; const char* typed; const char* shown; };
    // The cap is SpeedSliderMax / 2, so 30 gives 15 and 31 gives 15.5. A leading number above the
    // cap replaces the whole text with the cap, as "40 ipm" becomes 15. Text with no number, empty
    // text, and numbers at or below the cap, negatives included, stay as typed.
    const Case cases[] = {
        {30, "40", "15"},     {30, "15", "15"},       {30, "12.5", "12.5"}, {30, "15.01", "15"},
        {30, "40 ipm", "15"}, {30, "abc", "abc"},     {30, "", ""},         {31, "16", "15.5"},
        {31, "15.5", "15.5"}, {30, "-4", "-4"},
    };
    // One box is reused; each case sets its text before the cap runs.
    QLineEdit box;
    for (const Case& c : cases) {
        ms().Values.SpeedSliderMax = c.sliderMax;
        box.setText(QString::fromLatin1(c.typed));
        CutSpeedCap(&box);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.shown)) << c.typed << " with " << c.sliderMax;
    }
}

// --------------------------------------------------------- WingSetupWindow

TEST_F(SetupTest, WingWindowStartsWithNoStylePickedAndKeepsEveryNamedControl) {
    WingSetupWindow* f = wingSetupWindow();
    EXPECT_EQ(f->windowTitle(), "Wing Cutter - Setup Information");
    // Neither frame nor its Setup Complete button can be used until a style is picked.
    EXPECT_FALSE(f->Frame1->isEnabled());
    EXPECT_FALSE(f->Frame2->isEnabled());
    EXPECT_FALSE(f->Command1->isEnabled());
    EXPECT_FALSE(f->Command2->isEnabled());
    // The side options and picture buttons belong to the tapered style and start hidden.
    for (QWidget* w : {(QWidget*)f->Frame3, (QWidget*)f->Option1, (QWidget*)f->Option2, (QWidget*)f->Command6,
                       (QWidget*)f->Command7, (QWidget*)f->Command8, (QWidget*)f->Command9,
                       (QWidget*)f->Label8, (QWidget*)f->Label9})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(f->Option1->isChecked());
    EXPECT_FALSE(f->Option2->isChecked());
    // Both cut-speed boxes start at 1.
    EXPECT_EQ(f->Text1->text(), "1");
    EXPECT_EQ(f->Text10->text(), "1");
    // The calculators reach the boxes by name.
    for (int i = 1; i <= 15; ++i) {
        const QString name = QStringLiteral("Text%1").arg(i);
        auto* box = f->findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
    }
    // The calculators fill these boxes; the operator types only the cut speeds and the
    // constant-chord sizes.
    for (const char* red : {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text14", "Text15"})
        EXPECT_TRUE(f->findChild<QLineEdit*>(QString::fromLatin1(red))->isReadOnly()) << red;
    for (const char* white : {"Text1", "Text10", "Text11", "Text12", "Text13"})
        EXPECT_FALSE(f->findChild<QLineEdit*>(QString::fromLatin1(white))->isReadOnly()) << white;
    EXPECT_EQ(f->asxToolbar1->ButtonCaption(1), "Tapered Wing");
    EXPECT_EQ(f->asxToolbar1->ButtonToolTip(2), "Constant Cord Wing Setup");
    EXPECT_EQ(f->asxToolbar1->ButtonCaption(3), "Done");
}

TEST_F(SetupTest, StyleButtonsSwapTheFramesAndTheSideControls) {
    WingSetupWindow* f = wingSetupWindow();
    // Button 1 picks the tapered style and shows its side controls.
    f->asxToolbar1_ButtonClick(1);
    EXPECT_TRUE(f->Frame1->isEnabled());
    EXPECT_TRUE(f->Command1->isEnabled());
    EXPECT_FALSE(f->Frame2->isEnabled());
    EXPECT_FALSE(f->Command2->isEnabled());
    EXPECT_FALSE(f->Label8->isHidden());
    EXPECT_TRUE(f->Label9->isHidden());
    EXPECT_FALSE(f->Frame3->isHidden());
    EXPECT_FALSE(f->Command6->isHidden());
    EXPECT_FALSE(f->Command9->isHidden());

    // Button 2 picks constant chord: only Frame2 is usable and the tapered controls are hidden
    // again.
    f->asxToolbar1_ButtonClick(2);
    EXPECT_FALSE(f->Frame1->isEnabled());
    EXPECT_FALSE(f->Command1->isEnabled());
    EXPECT_TRUE(f->Frame2->isEnabled());
    EXPECT_TRUE(f->Command2->isEnabled());
    EXPECT_TRUE(f->Label8->isHidden());
    EXPECT_FALSE(f->Label9->isHidden());
    EXPECT_TRUE(f->Frame3->isHidden());
    EXPECT_TRUE(f->Option1->isHidden());
    EXPECT_TRUE(f->Command7->isHidden());
}

TEST_F(SetupTest, TaperedSetupCompleteSendsTheRootChordToTheRootSideTower) {
    struct Case { bool rightPanel; double left; double right; };
    // With Option1 checked, Text3 (11.63) becomes the left tower chord and Text4 the right;
    // Option2 swaps them.
    for (const Case c : {Case{true, 11.63, 5.57}, Case{false, 5.57, 11.63}}) {
        WingSetupWindow* f = wingSetupWindow();
        f->showForm();
        f->asxToolbar1->ButtonClick(1);
        (c.rightPanel ? f->Option1 : f->Option2)->setChecked(true);
        // 12 lies below the cap of 15, so it is kept as typed.
        type(f->Text1, QStringLiteral("12"));
        f->Text3->setText(QStringLiteral("11.63"));
        f->Text4->setText(QStringLiteral("5.57"));
        f->Command1->click();
        EXPECT_FALSE(f->isFormVisible());
        EXPECT_EQ(ms().Timing.CutSpeed, fixed(12));
        EXPECT_EQ(ms().Setup.SetupLeftChord, fixed(c.left)) << c.rightPanel;
        EXPECT_EQ(ms().Setup.SetupRightChord, fixed(c.right)) << c.rightPanel;
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(SetupTest, TaperedSetupCompleteWithoutASideOnlyHides) {
    // With no side checked nothing is stored, not even the cut speed.
    presetSharedValues();
    WingSetupWindow* f = wingSetupWindow();
    f->showForm();
    f->asxToolbar1_ButtonClick(1);
    f->Text3->setText(QStringLiteral("11.63"));
    f->Text4->setText(QStringLiteral("5.57"));
    f->Command1->click();
    EXPECT_FALSE(f->isFormVisible());
    expectSharedValuesUntouched();
}

TEST_F(SetupTest, SetupCompleteOfTheFrameNotPickedStoresNothing) {
    presetSharedValues();
    WingSetupWindow* f = wingSetupWindow();
    f->asxToolbar1_ButtonClick(1);
    // Tapered values are set, then constant chord is picked, which disables Frame1 and Command1.
    f->Option1->setChecked(true);
    f->Text3->setText(QStringLiteral("11"));
    f->asxToolbar1_ButtonClick(2);
    f->showForm();
    // Called directly, because clicking a disabled button does nothing. The handler itself only
    // hides the window.
    f->Command1_Click();
    EXPECT_FALSE(f->isFormVisible());
    expectSharedValuesUntouched();

    f->asxToolbar1_ButtonClick(1);
    // Likewise, the constant-chord handler stores nothing while tapered is picked.
    f->Command2_Click();
    expectSharedValuesUntouched();
}

TEST_F(SetupTest, ConstantChordSetupCompleteStoresTheOneChordForBothTowers) {
    WingSetupWindow* f = wingSetupWindow();
    f->asxToolbar1_ButtonClick(2);
    type(f->Text10, QStringLiteral("9.5"));
    // Only the leading number 10.25 is read, for both towers.
    type(f->Text12, QStringLiteral("10.25 in"));
    f->Command2->click();
    EXPECT_EQ(ms().Timing.CutSpeed, fixed(9.5));
    EXPECT_EQ(ms().Setup.SetupLeftChord, fixed(10.25));
    EXPECT_EQ(ms().Setup.SetupRightChord, fixed(10.25));

    // Empty or wordy boxes count as 0, without a message.
    f->Text10->clear();
    // Leading-number reading gives 0 for an empty box and for a word.
    f->Text12->setText(QStringLiteral("chord"));
    f->Command2->click();
    EXPECT_EQ(ms().Timing.CutSpeed, Currency());
    EXPECT_EQ(ms().Setup.SetupLeftChord, Currency());
    EXPECT_EQ(ms().Setup.SetupRightChord, Currency());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(SetupTest, ANumberTooLargeForTheFixedPointFormLeavesTheEarlierSetupWhole) {
    presetSharedValues();
    WingSetupWindow* f = wingSetupWindow();
    f->asxToolbar1_ButtonClick(2);
    type(f->Text10, QStringLiteral("9"));
    // 1e300 reads as a number but does not fit the fixed-point form. The whole store is abandoned,
    // the valid cut speed 9 included, and one run-time error is shown.
    f->Text12->setText(QStringLiteral("1e300"));
    f->Command2->click();
    expectSharedValuesUntouched();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("Run-time error '6'"));
}

TEST_F(SetupTest, TypedCutSpeedsAreCappedAtOnceInBothWindows) {
    WingSetupWindow* f = wingSetupWindow();
    f->asxToolbar1_ButtonClick(1);
    // The cap applies while typing, not only at Setup Complete; the foam window's speed box
    // behaves the same way.
    type(f->Text1, QStringLiteral("40"));
    EXPECT_EQ(f->Text1->text(), "15");
    type(f->Text1, QStringLiteral("12.5"));
    EXPECT_EQ(f->Text1->text(), "12.5");
    f->asxToolbar1_ButtonClick(2);
    type(f->Text10, QStringLiteral("99"));
    EXPECT_EQ(f->Text10->text(), "15");
    type(foamSetupWindow()->Text10, QStringLiteral("16"));
    EXPECT_EQ(foamSetupWindow()->Text10->text(), "15");
}

TEST_F(SetupTest, ConstantChordBlankTakesTheAllowancesWhenOversized) {
    setOversize(1, 0.5, 1);
    WingSetupWindow* f = wingSetupWindow();
    f->asxToolbar1_ButtonClick(2);
    // Text13 mirrors the chord, and Text14 is the chord plus the depth allowance: 10 + 0.5.
    type(f->Text12, QStringLiteral("10"));
    EXPECT_EQ(f->Text13->text(), "10");
    EXPECT_EQ(f->Text14->text(), "10.5");
    // Typing into Text13 does not stick; it stays the chord 10.
    type(f->Text13, QStringLiteral("8"));
    EXPECT_EQ(f->Text13->text(), "10");
    // Text15 is the span plus the width allowance: 20 + 1.
    type(f->Text11, QStringLiteral("20"));
    EXPECT_EQ(f->Text15->text(), "21");
    // With a zero allowance the blank is still computed, so the typed "10.250" is shown as the
    // number 10.25.
    ms().Values.DepthAllowance = Currency();
    type(f->Text12, QStringLiteral("10.250"));
    EXPECT_EQ(f->Text14->text(), "10.25");
}

TEST_F(SetupTest, ConstantChordBlankMirrorsTheTypedTextUnlessOversized) {
    // Oversize 0 and 2 add no allowance, so the blank boxes copy the typed text verbatim, trailing
    // zeros included.
    for (int oversize : {0, 2}) {
        setOversize(oversize, 0.5, 1);
        WingSetupWindow* f = wingSetupWindow();
        f->asxToolbar1_ButtonClick(2);
        type(f->Text12, QStringLiteral("10.250"));
        type(f->Text11, QStringLiteral("20.50"));
        EXPECT_EQ(f->Text13->text(), "10.250") << oversize;
        EXPECT_EQ(f->Text14->text(), "10.250") << oversize;
        EXPECT_EQ(f->Text15->text(), "20.50") << oversize;
    }
}

TEST_F(SetupTest, PictureButtonsSetTheOffsetLabelAndOpenTheCalculatorOfTheSide) {
    // These are the windows the picture buttons open.
    for (const char* name : {"Form7", "Form8", "left_taper", "right_taper", "left_TE_taper",
                             "right_TE_taper", "left_LE_taper", "right_LE_taper"})
        registerStub(QString::fromLatin1(name));
    WingSetupWindow* f = wingSetupWindow();
    f->asxToolbar1_ButtonClick(1);
    EXPECT_FALSE(f->Label21->isHidden());
    EXPECT_TRUE(f->Label2->isHidden());

    // No side chosen: the label alone changes.
    f->Command6->click();
    EXPECT_FALSE(f->Label2->isHidden());
    EXPECT_TRUE(f->Label21->isHidden());
    EXPECT_FALSE(windowShown("Form7"));
    EXPECT_FALSE(windowShown("Form8"));

    // Option2 picks the left-hand windows: Command6 opens Form8, and Command7 opens left_taper and
    // swaps the label back.
    f->Option2->setChecked(true);
    f->Command6->click();
    EXPECT_TRUE(windowShown("Form8"));
    EXPECT_FALSE(windowShown("Form7"));
    f->Command7->click();
    EXPECT_TRUE(f->Label2->isHidden());
    EXPECT_FALSE(f->Label21->isHidden());
    EXPECT_TRUE(windowShown("left_taper"));

    // Option1 picks the right-hand windows: Command8 the trailing-edge one, Command9 the
    // leading-edge one.
    f->Option1->setChecked(true);
    f->Command8->click();
    EXPECT_TRUE(windowShown("right_TE_taper"));
    f->Command9->click();
    EXPECT_TRUE(windowShown("right_LE_taper"));
    EXPECT_FALSE(windowShown("left_LE_taper"));
}

TEST_F(SetupTest, DoneKeepsTheWingSetupAndTheCloseBoxStartsAfresh) {
    WingSetupWindow* f = wingSetupWindow();
    f->showForm();
    f->asxToolbar1_ButtonClick(1);
    f->Option2->setChecked(true);
    f->Text3->setText(QStringLiteral("11.63"));
    // Button 3 is Done; it hides the window but keeps the same object and all its state.
    f->asxToolbar1->ButtonClick(3);
    EXPECT_FALSE(f->isFormVisible());
    EXPECT_TRUE(wingSetupWindowLoaded());
    EXPECT_EQ(wingSetupWindow(), f);
    EXPECT_TRUE(f->Frame1->isEnabled());
    EXPECT_TRUE(f->Option2->isChecked());
    EXPECT_EQ(f->Text3->text(), "11.63");

    // The close box destroys the window, so the next access builds a fresh one with its design
    // defaults.
    closeBox(f);
    EXPECT_FALSE(wingSetupWindowLoaded());
    WingSetupWindow* again = wingSetupWindow();
    EXPECT_FALSE(again->Frame1->isEnabled());
    EXPECT_FALSE(again->Option2->isChecked());
    EXPECT_EQ(again->Text3->text(), "");
}

TEST_F(SetupTest, SetupWindowsAreReachedByName) {
    EXPECT_EQ(window(QStringLiteral("Form6")), wingSetupWindow());
    EXPECT_EQ(window(QStringLiteral("Form12")), foamSetupWindow());
}

// --------------------------------------------------------- FoamSetupWindow

TEST_F(SetupTest, FoamWindowStartsFromItsDesignTexts) {
    FoamSetupWindow* f = foamSetupWindow();
    EXPECT_EQ(f->windowTitle(), "Foam Cutter - Setup Information");
    // Unlike the wing window, the foam window's Frame2 is usable from the start.
    EXPECT_TRUE(f->Frame2->isEnabled());
    EXPECT_EQ(f->Text10->text(), "1");
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text10", "Text11", "Text14"})
        ASSERT_NE(f->findChild<QLineEdit*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_TRUE(f->Text14->isReadOnly());
    EXPECT_TRUE(f->Text1->isReadOnly());
    EXPECT_FALSE(f->Text2->isReadOnly());
    EXPECT_EQ(f->asxToolbar1->ButtonCaption(3), "Non-tapered Cut");
    EXPECT_EQ(f->asxToolbar1->ButtonCaption(4), "Done");
}

TEST_F(SetupTest, NonTaperedSetupFillsTheSizesAndTheBlank) {
    struct Case { int oversize; const char* depth; const char* width; };
    // Oversize 1 adds 0.5 to depth 4 and 1 to width 20; oversize 2 leaves the old words.
    const Case cases[] = {{0, "4", "20"}, {1, "4.5", "21"}, {2, "old depth", "old width"}};
    for (const Case& c : cases) {
        setOversize(c.oversize, 0.5, 1);
        FoamSetupWindow* f = foamSetupWindow();
        f->Text11->setText(QStringLiteral("3"));
        f->Text14->setText(QStringLiteral("old depth"));
        f->Text1->setText(QStringLiteral("old width"));
        // The first answer is the horizontal size, the second the span.
        dialogs.inputs = {QStringLiteral("4"), QStringLiteral("20")};
        f->asxToolbar1->ButtonClick(3);
        for (QLineEdit* size : {f->Text2, f->Text3, f->Text4, f->Text5}) EXPECT_EQ(size->text(), "4");
        EXPECT_EQ(f->Text6->text(), "20");
        // The offset box is reset to 0 by the non-tapered setup.
        EXPECT_EQ(f->Text11->text(), "0");
        EXPECT_EQ(f->Text14->text(), QString::fromLatin1(c.depth)) << c.oversize;
        EXPECT_EQ(f->Text1->text(), QString::fromLatin1(c.width)) << c.oversize;
        EXPECT_EQ(ms().Setup.HorizontalCutDistance, fixed(4));
    }
    // Two questions in each of three passes.
    ASSERT_EQ(dialogs.shown.size(), 6);
    EXPECT_EQ(dialogs.shown[0].kind, "input");
    EXPECT_EQ(dialogs.shown[0].text, "Enter the desired horizontal cut distance.  ");
    EXPECT_EQ(dialogs.shown[0].title, "Horizontal Cut Distance");
    EXPECT_EQ(dialogs.shown[1].text, "Enter the desired span of the part.  ");
    EXPECT_EQ(dialogs.shown[1].title, "Part Span");
}

TEST_F(SetupTest, NonTaperedSizesThenSetupCompleteHandOverBothTowerSizes) {
    setOversize(0);
    presetSharedValues();
    FoamSetupWindow* f = foamSetupWindow();
    f->showForm();
    dialogs.inputs = {QStringLiteral("4"), QStringLiteral("20")};
    f->NonTaperedSetup();
    // The sizes are only handed over by Setup Complete.
    EXPECT_EQ(ms().Setup.SetupLeftChord, fixed(7));
    // Setup Complete stores the default cut speed "1" and the size 4 for both towers.
    f->Command2->click();
    EXPECT_FALSE(f->isFormVisible());
    EXPECT_EQ(ms().Timing.CutSpeed, fixed(1));
    EXPECT_EQ(ms().Setup.SetupLeftChord, fixed(4));
    EXPECT_EQ(ms().Setup.SetupRightChord, fixed(4));
}

TEST_F(SetupTest, NonTaperedSizeKeepsItsFourDecimalsBehindTheRoundedBoxes) {
    setOversize(0);
    FoamSetupWindow* f = foamSetupWindow();
    dialogs.inputs = {QStringLiteral("2.3456"), QStringLiteral("20")};
    f->NonTaperedSetup();
    for (QLineEdit* size : {f->Text2, f->Text3, f->Text4, f->Text5}) EXPECT_EQ(size->text(), "2.35");
    EXPECT_EQ(f->Text14->text(), "2.35");
    // The stored size keeps 2.3456 at four decimals, while the boxes show 2.35.
    EXPECT_EQ(ms().Setup.HorizontalCutDistance, Currency::fromRaw(23456));
}

TEST_F(SetupTest, NonTaperedQuestionsRepeatUntilASizeAboveZero) {
    setOversize(0);
    FoamSetupWindow* f = foamSetupWindow();
    // " 1 " is a number with blanks around it; 1e20 does not fit the
    // fixed-point form and 0.00001 rounds to nothing in it.
    dialogs.inputs = {QStringLiteral("0"), QStringLiteral("-3"), QStringLiteral("word"), QStringLiteral("4x"),
                      QStringLiteral("1e20"), QStringLiteral("0.00001"), QStringLiteral("1"),
                      QStringLiteral("0"), QStringLiteral(" 12 ")};
    f->NonTaperedSetup();
    const QString sizeMessage = QStringLiteral("Invalid entry, Horizontal size must be a number greater than 0");
    const QString spanMessage = QStringLiteral("Invalid entry, Part span size must be a number greater than 0");
    EXPECT_EQ(dialogs.messages(),
              QStringList({sizeMessage, sizeMessage, sizeMessage, sizeMessage,
                           QStringLiteral("Invalid entry, Horizontal size is too large"),
                           QStringLiteral("Invalid entry, Horizontal size is too small: kept to four decimals it is 0"),
                           spanMessage}));
    // Refusal messages carry no title.
    for (const auto& shown : dialogs.shown) {
        if (shown.kind == "message") {
            EXPECT_TRUE(shown.title.isEmpty());
        }
    }
    EXPECT_EQ(f->Text2->text(), "1");
    EXPECT_EQ(f->Text6->text(), "12");
    EXPECT_EQ(ms().Setup.HorizontalCutDistance, fixed(1));
}

// Only an answer that is no number above 0 is told it must be one; a number
// above 0 that the four-decimal form cannot keep hears why. Asked through
// the toolbar as the operator asks.
TEST_F(SetupTest, NonTaperedRefusalsSayWhatIsWrongWithTheAnswer) {
    // Oversize 1 with one-inch allowances, so sizes are also limited by the allowance added to
    // them.
    setOversize(1, 1, 1);
    // A prior value that must survive, since the questions end without completing.
    ms().Setup.HorizontalCutDistance = fixed(9);
    FoamSetupWindow* f = foamSetupWindow();
    f->showForm();
    const QString notAboveZero = QStringLiteral("Invalid entry, Horizontal size must be a number greater than 0");
    const QString zeroInFourDecimals =
        QStringLiteral("Invalid entry, Horizontal size is too small: kept to four decimals it is 0");
    const QString tooLarge = QStringLiteral("Invalid entry, Horizontal size is too large");
    const QString tooLargeWithAllowance =
        QStringLiteral("Invalid entry, Horizontal size is too large to hold with the foam allowance added");
    struct Case { const char* answer; QString message; };
    // Each refused answer is asked again, so messages appear in the order of the answers queued
    // for them.
    const Case refused[] = {
        {"0.00004", zeroInFourDecimals},
        {"0.00005", zeroInFourDecimals},   // half a ten-thousandth rounds to the even 0
        {"1e15", tooLarge},
        {"1e400", tooLarge},               // beyond a double, still a number above 0
        {"922337203685477", tooLargeWithAllowance},   // fits alone, not with the inch of allowance
        {"-1e400", notAboveZero},
        {"-0.00004", notAboveZero},
        {"1e15x", notAboveZero},
    };
    dialogs.inputs.clear();
    QStringList expected;
    for (const Case& c : refused) {
        dialogs.inputs.push_back(QString::fromLatin1(c.answer));
        expected << c.message;
    }
    // 0.00006 is kept as 0.0001; the span's refusal names the span.
    dialogs.inputs.insert(dialogs.inputs.end(),
                          {QStringLiteral("0.00006"), QStringLiteral("922337203685477"), QStringLiteral("\x01")});
    expected << QStringLiteral("Invalid entry, Part span size is too large to hold with the foam allowance added");

    // Button 3 asks the non-tapered questions through the toolbar.
    ASSERT_TRUE(clickAsOperator(f->asxToolbar1->buttonWidget(3)));
    EXPECT_EQ(dialogs.messages(), expected);
    EXPECT_EQ(ms().Setup.HorizontalCutDistance, fixed(9));   // cancelled: nothing written
}

// Where oversize_foam adds no allowance (unchecked or grayed) a size that
// only the allowance would push out of range is a size like any other.
TEST_F(SetupTest, NonTaperedSizesAreLimitedByTheAllowanceOnlyWhenItIsAdded) {
    for (const int oversize : {0, 2}) {
        // Labels failures with the oversize state of the pass.
        SCOPED_TRACE(oversize);
        setOversize(oversize, 1, 1);
        dialogs.shown.clear();
        // The same value is refused when the allowance is added, but accepted here for both size
        // and span.
        dialogs.inputs = {QStringLiteral("922337203685477"), QStringLiteral("922337203685477")};
        FoamSetupWindow* f = foamSetupWindow();
        f->NonTaperedSetup();
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_EQ(ms().Setup.HorizontalCutDistance, fixed(922337203685477.0));
        EXPECT_EQ(f->Text6->text(), QStringLiteral("922337203685477"));
    }
}

TEST_F(SetupTest, CancelledNonTaperedQuestionsChangeOnlyTheOffset) {
    setOversize(0);
    ms().Setup.HorizontalCutDistance = fixed(9);
    FoamSetupWindow* f = foamSetupWindow();
    f->Text11->setText(QStringLiteral("2"));
    f->Text2->setText(QStringLiteral("5"));
    f->Text14->setText(QStringLiteral("6"));
    f->Text6->setText(QStringLiteral("7"));
    // The three lists stop at the size, stop at the span, and refuse a span before an empty
    // answer.
    for (const QStringList& answers : {QStringList{QStringLiteral("\x01")},
                                       QStringList{QStringLiteral("4"), QStringLiteral("\x01")},
                                       QStringList{QStringLiteral("4"), QStringLiteral("-1"), QStringLiteral("")}}) {
        dialogs.inputs.assign(answers.begin(), answers.end());
        f->NonTaperedSetup();
        // The offset is zeroed even though nothing else changes.
        EXPECT_EQ(f->Text11->text(), "0");
        EXPECT_EQ(f->Text2->text(), "5");
        EXPECT_EQ(f->Text14->text(), "6");
        EXPECT_EQ(f->Text6->text(), "7");
        EXPECT_EQ(ms().Setup.HorizontalCutDistance, fixed(9));
        // Restored so the next pass can show the zeroing again.
        f->Text11->setText(QStringLiteral("2"));
    }
}

TEST_F(SetupTest, FoamSetupCompleteReadsLeadingNumbers) {
    FoamSetupWindow* f = foamSetupWindow();
    f->showForm();
    type(f->Text10, QStringLiteral("8.25"));
    // Only the leading 12 is read; the empty Text3 gives a zero right chord, without a message.
    f->Text2->setText(QStringLiteral("12 inches"));
    f->Text3->setText(QStringLiteral(""));
    f->Command2->click();
    EXPECT_FALSE(f->isFormVisible());
    EXPECT_EQ(ms().Timing.CutSpeed, fixed(8.25));
    EXPECT_EQ(ms().Setup.SetupLeftChord, fixed(12));
    EXPECT_EQ(ms().Setup.SetupRightChord, Currency());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(SetupTest, FoamToolbarOpensTheCalculatorsAndDoneKeepsTheBoxes) {
    registerStub(QStringLiteral("concentric"));
    registerStub(QStringLiteral("eccentric"));
    FoamSetupWindow* f = foamSetupWindow();
    f->showForm();
    // Buttons 1 and 2 open the concentric and eccentric calculators.
    f->asxToolbar1->ButtonClick(1);
    EXPECT_TRUE(windowShown("concentric"));
    f->asxToolbar1->ButtonClick(2);
    EXPECT_TRUE(windowShown("eccentric"));
    f->Text2->setText(QStringLiteral("4.5"));
    // Button 4 is Done: the window is hidden and kept with its boxes.
    f->asxToolbar1->ButtonClick(4);
    EXPECT_FALSE(f->isFormVisible());
    EXPECT_EQ(foamSetupWindow(), f);
    EXPECT_EQ(f->Text2->text(), "4.5");
    // After the close box, a fresh window shows its design texts again.
    closeBox(f);
    EXPECT_EQ(foamSetupWindow()->Text2->text(), "");
    EXPECT_EQ(foamSetupWindow()->Text10->text(), "1");
}

} // namespace
