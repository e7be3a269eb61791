/*
 * Drives the wing and foam calculator windows through Calculate (toolbar button 1) and Done
 * (button 2), and checks the text of the boxes they fill, so display rounding is part of every
 * expectation. A test types text into line edits found by object name. It then triggers a
 * calculation, either by calling CalculateValues or the toolbar handler. Each calculator class
 * keeps its last quantities in a static member that outlives its window. Calculate also copies the
 * inputs into the opposite-hand window, and Done writes into the wing or foam setup window.
 * Dialogs raised along the way collect in dialogs.shown, and most tests expect that list to stay
 * empty.
 */
#include "machine/machinestate.h"
#include "machine/setupwindow.h"
#include "machine/setupwindowcontrols.h"
#include "platform/asxtoolbar.h"
#include "shapes/calcrules.h"
#include "shapes/concentric.h"
#include "shapes/eccentric.h"
#include "shapes/foamsetupwindow.h"
#include "shapes/left_le_taper.h"
#include "shapes/left_taper.h"
#include "shapes/left_te_taper.h"
#include "shapes/leftsweptcalculator.h"
#include "shapes/right_le_taper.h"
#include "shapes/right_taper.h"
#include "shapes/right_te_taper.h"
#include "shapes/rightsweptcalculator.h"
#include "shapes/wingsetupwindow.h"
#include "tests/support/doubles.h"
#include "tests/support/operatorclick.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <utility>
#include <vector>

namespace {

using Boxes = std::vector<std::pair<const char*, QString>>;

class CalculatorsTest : public WirebenchTest {
protected:
    void SetUp() override {
        WirebenchTest::SetUp();
        // A fresh run: no calculator has calculated yet.
        Left_taper::quantities = {};
        Right_taper::quantities = {};
        Concentric::quantities = {};
        Left_LE_taper::quantities = {};
        Right_LE_taper::quantities = {};
        Eccentric::quantities = {};
        Left_TE_taper::quantities = {};
        Right_TE_taper::quantities = {};
        RightSweptCalculator::quantities = {};
        LeftSweptCalculator::quantities = {};
        setupWindow();   // loads (and applies) its settings before the test sets them
        // Oversize 0 with zero allowances makes the blank depth and width equal the computed
        // values unless a test sets otherwise.
        setOversize(0, 0, 0);
        // Dialogs raised while the machine setup window loads are dropped, so a test that asserts
        // an empty list sees only its own dialogs.
        dialogs.shown.clear();
    }

    // The value is the oversize_foam checkbox state: 0 unchecked, 1 checked, 2 partially checked.
    // The allowances go into the shared machine state as Currency; the blank-size test shows that
    // only state 1 adds them.
    void setOversize(int value, double depthAllowance, double widthAllowance) {
        setCheckValue(setupWindow()->oversize_foam, value);
        ms().Values.DepthAllowance = Currency::fromDouble(depthAllowance);
        ms().Values.WidthAllowance = Currency::fromDouble(widthAllowance);
    }

    // Sets each named box directly; a name with no box is reported by box().
    static void fill(QWidget* w, const Boxes& boxes) {
        for (const auto& [name, text] : boxes) box(w, name)->setText(text);
    }
    // Finds a line edit by object name anywhere under w. A missing name is recorded as a failure
    // carrying the name, and the null result is still returned.
    static QLineEdit* box(QWidget* w, const char* name) {
        auto* b = w->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // Compares text exactly, so "9.95" and "9.950" differ; context labels the case in the failure
    // output.
    static void expectBoxes(QWidget* w, const Boxes& expected, const QString& context = {}) {
        for (const auto& [name, text] : expected)
            EXPECT_EQ(box(w, name)->text(), text) << qPrintable(context) << " " << name;
    }
    // Closes the window as its close box would, then delivers the pending deferred deletions at
    // once. A window that deletes itself on close is therefore gone before the next line asks
    // whether it is loaded.
    static void closeBox(FormBase* f) {
        f->showForm();
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Inputs of the tapered windows for the example panel of the manual:
    // root 10, tip 6, offset 2, span 20, towers 30 apart, tip gap 2.
    const Boxes taperedPanel{{"Text9", "10"}, {"Text10", "6"}, {"Text11", "2"},
                             {"Text1", "20"}, {"Text14", "30"}, {"Text3", "2"}};
    // Text2, the root-side gap, is towers 30 less width 20.7 less tip gap 2, giving 7.3. Text5 and
    // Text6 match root 10 times the sine and cosine of the angle whose tangent is (10 − 6 − 2)/20.
    // Those values are 0.995, shown as 1, and 9.95.
    const Boxes taperedPanelResults{{"Text5", "1"},     {"Text2", "7.3"},  {"Text4", "0.6"},
                                    {"Text12", "11.63"}, {"Text13", "5.57"}, {"Text6", "9.95"},
                                    {"Text7", "9.95"},  {"Text8", "20.7"}};
};

// Left and right windows take the same inputs and must give identical results, so the rule does
// not depend on the hand.
TEST_F(CalculatorsTest, TaperedRuleTable) {
    // what labels a failing case; w is the window under test, in and out are its boxes before and
    // after Calculate.
    struct Case { const char* what; CalculatorWindow* w; Boxes in; Boxes out; };
    // With offset 4, the chords 10 and 6 differ by exactly the offset, so the e = 0 row matches
    // the leading-edge example panel. The O = 0 row matches the trailing-edge example panel with
    // Text4 and Text5 swapped. Concentric's gap is 7.3 − 2 = 5.3.
    const std::vector<Case> cases = {
        {"example panel", left_taper(), taperedPanel, taperedPanelResults},
        {"right panel, same rule", right_taper(), taperedPanel, taperedPanelResults},
        // No taper on the wire-side edge: nothing is turned.
        {"e = 0", left_taper(),
         {{"Text9", "10"}, {"Text10", "6"}, {"Text11", "4"}, {"Text1", "20"}, {"Text14", "30"}, {"Text3", "2"}},
         {{"Text5", "0"}, {"Text2", "8"}, {"Text4", "0"}, {"Text12", "11.6"}, {"Text13", "5.6"},
          {"Text6", "10"}, {"Text7", "10"}, {"Text8", "20"}}},
        // No offset: the far edge runs at theta to the wire.
        {"O = 0", left_taper(),
         {{"Text9", "10"}, {"Text10", "6"}, {"Text11", "0"}, {"Text1", "20"}, {"Text14", "30"}, {"Text3", "2"}},
         {{"Text5", "1.96"}, {"Text2", "6.43"}, {"Text4", "1.18"}, {"Text12", "11.48"},
          {"Text13", "5.48"}, {"Text6", "9.81"}, {"Text7", "9.81"}, {"Text8", "21.57"}}},
        // The shape's root-side gap also gives way to the offset; the
        // blank width does not.
        {"concentric", concentric(), taperedPanel,
         {{"Text5", "1"}, {"Text2", "5.3"}, {"Text4", "0.6"}, {"Text12", "11.22"}, {"Text13", "5.57"},
          {"Text6", "9.95"}, {"Text7", "9.95"}, {"Text8", "20.7"}}},
    };
    // Windows are reused across cases, so fill overwrites only the named boxes and each
    // recalculation rewrites every result box.
    for (const Case& c : cases) {
        fill(c.w, c.in);
        // Calls the toolbar handler directly with button 1. This differs from
        // asxToolbar1->ButtonClick further down, which goes through the toolbar as a click does.
        c.w->asxToolbar1_ButtonClick(1);
        expectBoxes(c.w, c.out, QString::fromLatin1(c.what));
    }
    // No calculation in the table may raise a dialog.
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(CalculatorsTest, LeadingEdgeRuleTable) {
    struct Case { const char* what; CalculatorWindow* w; Boxes in; Boxes out; };
    // The offset Text11 is a result in these windows, not an input.
    const Boxes panel{{"Text9", "10"}, {"Text10", "6"}, {"Text1", "20"}, {"Text14", "30"}, {"Text3", "2"}};
    // The offset is 10 − 6 = 4. The tower chords extend the chord line past the panel ends: the
    // chord falls 4 over span 20, which is 0.2 per unit. The root tower is 30 − 20 − 2 = 8 past
    // the root, so it sees 10 + 1.6 = 11.6. The tip tower is 2 past the tip, so it sees 6 − 0.4 =
    // 5.6.
    const Boxes results{{"Text11", "4"}, {"Text2", "8"}, {"Text12", "11.6"}, {"Text13", "5.6"},
                        {"Text6", "10"}, {"Text7", "10"}, {"Text8", "20"}};
    // In the tip-larger row the slope is +0.1, giving 8 − 0.8 = 7.2 and 10 + 0.2 = 10.2. In the
    // text-after row the root is 12, the tip 0 and the tip gap 0. That gives root gap 30 − 20 − 0
    // = 10 and root tower chord 12 + 0.6 × 10 = 18.
    const std::vector<Case> cases = {
        {"example panel", left_LE_taper(), panel, results},
        {"right panel", right_LE_taper(), panel, results},
        {"eccentric", eccentric(), panel, results},
        {"tip larger than root", left_LE_taper(),
         {{"Text9", "8"}, {"Text10", "10"}, {"Text1", "20"}, {"Text14", "30"}, {"Text3", "2"}},
         {{"Text11", "-2"}, {"Text2", "8"}, {"Text12", "7.2"}, {"Text13", "10.2"}, {"Text6", "8"}}},
        // Leading numbers only; empty boxes are 0.
        {"text after the number, empty boxes", left_LE_taper(),
         {{"Text9", "12 in"}, {"Text10", ""}, {"Text1", "20abc"}, {"Text14", "30"}, {"Text3", ""}},
         {{"Text11", "12"}, {"Text2", "10"}, {"Text12", "18"}, {"Text13", "0"}, {"Text6", "12"},
          {"Text8", "20"}}},
        {"root chord shown rounded", eccentric(),
         {{"Text9", "12.3456"}, {"Text10", "12.3456"}, {"Text1", "20"}, {"Text14", "30"}, {"Text3", "2"}},
         {{"Text11", "0"}, {"Text12", "12.35"}, {"Text13", "12.35"}, {"Text6", "12.35"}}},
    };
    for (const Case& c : cases) {
        fill(c.w, c.in);
        c.w->asxToolbar1_ButtonClick(1);
        expectBoxes(c.w, c.out, QString::fromLatin1(c.what));
    }
}

TEST_F(CalculatorsTest, TrailingEdgeRuleTable) {
    struct Case { const char* what; CalculatorWindow* w; Boxes in; Boxes out; };
    // Here Text11 is the offset R − T, and Text4/Text5 carry what the tapered windows show in
    // Text5/Text4. In the offset-unrounded row, 10.125 − 6 = 4.125 appears in full while every
    // shown box keeps two decimals.
    const std::vector<Case> cases = {
        {"example panel", left_TE_taper(),
         {{"Text9", "10"}, {"Text10", "6"}, {"Text1", "20"}, {"Text14", "30"}, {"Text3", "2"}},
         {{"Text11", "4"}, {"Text4", "1.96"}, {"Text2", "6.43"}, {"Text5", "1.18"}, {"Text12", "11.48"},
          {"Text13", "5.48"}, {"Text6", "9.81"}, {"Text7", "9.81"}, {"Text8", "21.57"}}},
        {"e = 0", right_TE_taper(),
         {{"Text9", "6"}, {"Text10", "6"}, {"Text1", "20"}, {"Text14", "30"}, {"Text3", "2"}},
         {{"Text11", "0"}, {"Text4", "0"}, {"Text2", "8"}, {"Text5", "0"}, {"Text12", "6"},
          {"Text13", "6"}, {"Text6", "6"}, {"Text7", "6"}, {"Text8", "20"}}},
        // The hidden offset box keeps every digit; the shown ones two.
        {"offset unrounded", left_TE_taper(),
         {{"Text9", "10.125"}, {"Text10", "6"}, {"Text1", "20"}, {"Text14", "30"}, {"Text3", "2"}},
         {{"Text11", "4.125"}, {"Text4", "2.05"}, {"Text2", "6.37"}, {"Text5", "1.21"},
          {"Text12", "11.65"}, {"Text13", "5.46"}, {"Text6", "9.92"}, {"Text8", "21.63"}}},
    };
    for (const Case& c : cases) {
        fill(c.w, c.in);
        c.w->asxToolbar1_ButtonClick(1);
        expectBoxes(c.w, c.out, QString::fromLatin1(c.what));
    }
    // isVisibleTo checks the box relative to its own window, so the offset stays hidden whether or
    // not the window is open.
    EXPECT_FALSE(left_TE_taper()->Text11->isVisibleTo(left_TE_taper()));
}

TEST_F(CalculatorsTest, SweptRuleTable) {
    // gap is checked apart from out because the root-side gap lives in a different box on each
    // hand.
    struct Case { const char* what; SweptCalculator* w; Boxes in; Boxes out; const char* gap; };
    // The root-side gap is a result: Text3 in the right-hand window, Text2 in the left.
    const auto rootGap = [](SweptCalculator* w) { return w == rightSweptCalculator() ? w->Text3 : w->Text2; };
    // Builds swept inputs with towers fixed at 30 and the tip gap 2 placed in the box named by
    // tipGap.
    const auto in = [](const char* tipGap, const char* R, const char* T, const char* sweep, const char* S) {
        return Boxes{{"Text9", R}, {"Text10", T}, {"Text11", sweep}, {"Text1", S}, {"Text14", "30"}, {tipGap, "2"}};
    };
    // With sweep 20°: 10·sin 20° = 3.42, 10·cos 20° = 9.4 and 6·sin 20° = 2.05. The width is 20 +
    // 3.42 = 23.42, and the root gap is 30 − 23.42 − 2 = 4.58.
    const Boxes example{{"Text4", "3.42"}, {"Text5", "2.05"}, {"Text12", "10.2"}, {"Text13", "5.29"},
                        {"Text6", "9.4"}, {"Text7", "9.4"}, {"Text8", "23.42"}};
    // Equal chords swept 30° give 10·sin 30° = 5, 10·cos 30° = 8.66, width 20 + 5 = 25 and root
    // gap 30 − 25 − 2 = 3.
    const std::vector<Case> cases = {
        {"right hand", rightSweptCalculator(), in("Text2", "10", "6", "20", "20"), example, "4.58"},
        {"left hand", leftSweptCalculator(), in("Text3", "10", "6", "20", "20"), example, "4.58"},
        // Unswept, it is the leading-edge tapered panel.
        {"no sweep", rightSweptCalculator(), in("Text2", "10", "6", "0", "20"),
         {{"Text4", "0"}, {"Text5", "0"}, {"Text12", "11.6"}, {"Text13", "5.6"}, {"Text6", "10"},
          {"Text8", "20"}}, "8"},
        {"equal chords", leftSweptCalculator(), in("Text3", "10", "10", "30", "20"),
         {{"Text4", "5"}, {"Text5", "5"}, {"Text12", "8.66"}, {"Text13", "8.66"}, {"Text6", "8.66"},
          {"Text8", "25"}}, "3"},
    };
    for (const Case& c : cases) {
        fill(c.w, c.in);
        c.w->asxToolbar1_ButtonClick(1);
        expectBoxes(c.w, c.out, QString::fromLatin1(c.what));
        EXPECT_EQ(rootGap(c.w)->text(), QString::fromLatin1(c.gap)) << c.what;
        // The root-side gap is a result on both hands, so the operator cannot type over it.
        EXPECT_TRUE(rootGap(c.w)->isReadOnly()) << c.what;
    }
}

// Both conversions use 3.1415927 for pi. That value lies farther from full-precision pi than the
// tolerance of EXPECT_DOUBLE_EQ, so these checks tell the two constants apart.
TEST_F(CalculatorsTest, SweepConversionUsesTheCalculatorsPi) {
    EXPECT_DOUBLE_EQ(sweptRadians(180), 3.1415927);
    EXPECT_DOUBLE_EQ(sweptDegrees(3.1415927), 180);
}

// A division by a zero span keeps the angles of the last calculation, also
// after the window was closed, and shows no message.
TEST_F(CalculatorsTest, ZeroSpanKeepsTheAnglesOfTheLastCalculation) {
    // A span of 0 makes the span a divisor of zero. The root gap still comes out as 30 − 0 − 2 =
    // 28.
    const Boxes zeroSpan{{"Text9", "10"}, {"Text10", "6"}, {"Text11", "2"},
                         {"Text1", "0"},  {"Text14", "30"}, {"Text3", "2"}};
    // Not calculated yet in this run: both angles stay 0.
    fill(right_taper(), zeroSpan);
    // In a fresh run both angles are 0, so the depth and tower chords show the root 10 and tip 6
    // unchanged.
    right_taper()->CalculateValues();
    expectBoxes(right_taper(), {{"Text5", "0"}, {"Text2", "28"}, {"Text4", "0"}, {"Text12", "10"},
                                {"Text13", "6"}, {"Text6", "10"}, {"Text8", "0"}});

    // Calculating the example sets Left_taper's static angles; closing the window then destroys it
    // while those quantities remain.
    fill(left_taper(), taperedPanel);
    left_taper()->CalculateValues();
    closeBox(left_taper());
    ASSERT_FALSE(left_taperLoaded());
    EXPECT_EQ(left_taper()->Text12->text(), QString());   // a new window, empty boxes
    fill(left_taper(), zeroSpan);
    left_taper()->CalculateValues();
    // The new window's zero-span run reproduces every example result, root gap 7.3 and width 20.7
    // included, instead of 28 and 0.
    expectBoxes(left_taper(), taperedPanelResults);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(CalculatorsTest, FailingStepsOfTheOtherRulesAreSkipped) {
    // Trailing edge, zero span, fresh: theta stays 0, so nothing is turned.
    fill(left_TE_taper(), {{"Text9", "10"}, {"Text10", "6"}, {"Text1", "0"}, {"Text14", "30"}, {"Text3", "2"}});
    // With span 0 the offset 10 − 6 = 4 and the root gap 28 still compute. The chords fall back to
    // the root and tip.
    left_TE_taper()->CalculateValues();
    expectBoxes(left_TE_taper(), {{"Text11", "4"}, {"Text2", "28"}, {"Text12", "10"}, {"Text13", "6"},
                                  {"Text6", "10"}});
    // Swept with the two far ends level (no sweep, no span): phi stays 0.
    fill(rightSweptCalculator(), {{"Text9", "10"}, {"Text10", "6"}, {"Text11", "0"}, {"Text1", "0"}, {"Text14", "30"},
                   {"Text2", "2"}});
    // With sweep 0 and span 0, the root gap 30 − 0 − 2 = 28 is computed on the right hand's Text3.
    rightSweptCalculator()->CalculateValues();
    expectBoxes(rightSweptCalculator(), {{"Text3", "28"}, {"Text12", "10"}, {"Text13", "6"}});
    // A result too large to show leaves its box as it was.
    fill(left_LE_taper(), {{"Text9", "10"}, {"Text10", "6"}, {"Text1", "20"}, {"Text14", "30"}, {"Text3", "2"}});
    // The first run fills the boxes from root 10. The second run's results from root 1e300 are
    // refused by RoundForDisplay, which raises Overflow for such values. Text2 does not use the
    // root and is 8 either way.
    left_LE_taper()->CalculateValues();
    left_LE_taper()->Text9->setText(QStringLiteral("1e300"));
    left_LE_taper()->CalculateValues();
    expectBoxes(left_LE_taper(), {{"Text11", "4"}, {"Text6", "10"}, {"Text7", "10"}, {"Text2", "8"}});
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// A tip gap too large for any number fails the steps that use it (the
// root-side gap and the tip tower chord keep their values, 0 in a fresh
// run); every other step still runs, and nothing is reported.
TEST_F(CalculatorsTest, ANumberTooLargeToReadFailsOnlyTheStepsThatUseIt) {
    struct Case { const char* what; CalculatorWindow* w; Boxes in; Boxes out; };
    // 1e400 lies beyond the range of a double, so every step that reads the tip gap fails.
    const Boxes panel{{"Text9", "10"}, {"Text10", "6"}, {"Text1", "20"}, {"Text14", "30"}, {"Text3", "1e400"}};
    Boxes tapered = panel;
    tapered.push_back({"Text11", "2"});
    // Angle-based boxes still match the example panels. With the root gap left at 0, the
    // leading-edge root tower chord equals the root 10, and the swept one equals 9.4.
    const std::vector<Case> cases = {
        {"tapered", left_taper(), tapered,
         {{"Text5", "1"}, {"Text4", "0.6"}, {"Text6", "9.95"}, {"Text2", "0"}, {"Text13", "0"},
          {"Text7", "9.95"}, {"Text8", "20.7"}}},
        {"concentric", concentric(), tapered,
         {{"Text5", "1"}, {"Text4", "0.6"}, {"Text2", "0"}, {"Text13", "0"}, {"Text8", "20.7"}}},
        {"leading edge", left_LE_taper(), panel,
         {{"Text11", "4"}, {"Text2", "0"}, {"Text12", "10"}, {"Text13", "0"}, {"Text6", "10"}, {"Text8", "20"}}},
        {"trailing edge", right_TE_taper(), panel,
         {{"Text11", "4"}, {"Text4", "1.96"}, {"Text5", "1.18"}, {"Text2", "0"}, {"Text13", "0"},
          {"Text6", "9.81"}, {"Text8", "21.57"}}},
        {"swept", rightSweptCalculator(),
         {{"Text9", "10"}, {"Text10", "6"}, {"Text11", "20"}, {"Text1", "20"}, {"Text14", "30"}, {"Text2", "1e400"}},
         {{"Text4", "3.42"}, {"Text5", "2.05"}, {"Text3", "0"}, {"Text12", "9.4"}, {"Text13", "0"},
          {"Text6", "9.4"}, {"Text8", "23.42"}}},
    };
    for (const Case& c : cases) {
        fill(c.w, c.in);
        c.w->asxToolbar1->ButtonClick(1);   // as the operator's click, with the window's error guard
        expectBoxes(c.w, c.out, QString::fromLatin1(c.what));
    }
    // No failing step shows a dialog, even though the click goes through the toolbar.
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(CalculatorsTest, TheTrailingEdgeOffsetIsHandedOnInPlainDecimals) {
    // The two roots differ by one hundred-thousandth, so the offset is tiny.
    fill(left_TE_taper(), {{"Text9", "10.00001"}, {"Text10", "10"}, {"Text1", "20"}, {"Text14", "30"}, {"Text3", "2"}});
    left_TE_taper()->asxToolbar1->ButtonClick(1);
    // The offset is the double difference of the two roots, which is not exactly 0.00001. It is
    // written in plain decimals with all its digits rather than in exponent form.
    EXPECT_EQ(left_TE_taper()->Text11->text(), QStringLiteral("0.00000999999999962142"));
    // Button 2 is Done; it hands the same text to the wing setup window's offset box.
    left_TE_taper()->asxToolbar1->ButtonClick(2);
    EXPECT_EQ(wingSetupWindow()->Text2->text(), QStringLiteral("0.00000999999999962142"));
}

TEST_F(CalculatorsTest, BlankSizeFollowsOversizeFoam) {
    struct Case { int oversize; const char* depth; const char* width; };
    const std::vector<Case> cases = {
        {0, "9.95", "20.7"},
        {1, "10.45", "21.7"},   // allowances 0.5 and 1
        {2, "old depth", "old width"},
    };
    // Depth and width are 9.95 and 20.7 without allowance; with oversize 1 they become 9.95 + 0.5
    // and 20.7 + 1.
    for (const Case& c : cases) {
        setOversize(c.oversize, 0.5, 1);
        fill(left_taper(), taperedPanel);
        // Placeholder words in depth and width show that oversize 2 leaves both boxes exactly as
        // they were.
        fill(left_taper(), {{"Text7", "old depth"}, {"Text8", "old width"}});
        left_taper()->CalculateValues();
        expectBoxes(left_taper(), {{"Text7", c.depth}, {"Text8", c.width}}, QString::number(c.oversize));
    }
    // The same rule in the swept windows: depth Rc, width S + Rs.
    setOversize(1, 0.5, 1);
    // Depth becomes 9.4 + 0.5 = 9.9 and width 23.42 + 1 = 24.42.
    fill(leftSweptCalculator(), {{"Text9", "10"}, {"Text10", "6"}, {"Text11", "20"}, {"Text1", "20"}, {"Text14", "30"},
                   {"Text3", "2"}});
    leftSweptCalculator()->CalculateValues();
    expectBoxes(leftSweptCalculator(), {{"Text7", "9.9"}, {"Text8", "24.42"}});
}

TEST_F(CalculatorsTest, CalculateKeepsTheMirrorWindowInStep) {
    // The mirror window is shown first so the test can see Calculate hide it.
    right_taper()->showForm();
    // Text12 is a result box there and must keep its text.
    fill(right_taper(), {{"Text12", "old"}});
    fill(left_taper(), taperedPanel);
    left_taper()->CalculateValues();
    EXPECT_FALSE(right_taper()->isFormVisible());
    expectBoxes(right_taper(), taperedPanel);
    expectBoxes(right_taper(), {{"Text12", "old"}, {"Text2", ""}});

    // The leading-edge offset is a result there, and is not copied.
    fill(right_LE_taper(), {{"Text9", "10"}, {"Text10", "6"}, {"Text1", "20"}, {"Text14", "30"}, {"Text3", "2"}});
    // The left-hand leading-edge window receives the inputs, but its Text11 stays empty because
    // the offset is a result.
    right_LE_taper()->CalculateValues();
    expectBoxes(left_LE_taper(), {{"Text9", "10"}, {"Text10", "6"}, {"Text1", "20"}, {"Text14", "30"},
                                  {"Text3", "2"}, {"Text11", ""}});

    fill(left_TE_taper(), {{"Text9", "10"}, {"Text10", "6"}, {"Text1", "20"}, {"Text14", "30"}, {"Text3", "2"}});
    left_TE_taper()->CalculateValues();
    // The trailing-edge offset box, hidden and computed, is not copied; neither is the root tower
    // chord.
    expectBoxes(right_TE_taper(), {{"Text9", "10"}, {"Text3", "2"}, {"Text11", ""}, {"Text12", ""}});

    // Swept: the tip gaps have different names on the two sides.
    leftSweptCalculator()->showForm();
    fill(rightSweptCalculator(), {{"Text9", "10"}, {"Text10", "6"}, {"Text11", "20"}, {"Text1", "20"}, {"Text14", "30"},
                   {"Text2", "2.5"}});
    rightSweptCalculator()->CalculateValues();
    EXPECT_FALSE(leftSweptCalculator()->isFormVisible());
    // The right's tip gap Text2 lands in the left's Text3, while the left's Text2, its root gap,
    // stays empty.
    expectBoxes(leftSweptCalculator(), {{"Text9", "10"}, {"Text10", "6"}, {"Text11", "20"}, {"Text1", "20"},
                          {"Text14", "30"}, {"Text3", "2.5"}, {"Text2", ""}});
}

// Two sides of a made-up family, to show how the mirror step pairs inputs
// that the real families make in the same order under the same names.
using Inputs = std::vector<std::pair<const char*, const char*>>;   // name, pairing name

// A minimal calculator whose only behaviour is the mirror step, so the pairing rule can be tested
// on its own.
class SideOfAFamily : public CalculatorWindow {
public:
    // Registers each input box under a pairing name. The cases show that a null pairing name pairs
    // the box by its own object name.
    explicit SideOfAFamily(const Inputs& inputs)
        : CalculatorWindow("side", QStringLiteral("side"), Piece::LeftWing) {
        for (const auto& [name, pairedAs] : inputs) inputBox(name, pairedAs);
    }
    // Calculation does nothing but run the mirror step.
    void CalculateValues() override { keepMirrorInStep(); }
    void TransferToSetup() override {}
    // The window mirror() returns; it is null until a test links it.
    CalculatorWindow* other = nullptr;

protected:
    CalculatorWindow* mirror() override { return other; }
};

TEST_F(CalculatorsTest, TheMirrorStepPairsInputsByNameAndRefusesSidesThatDoNotPair) {
    struct Case {
        const char* what;
        Inputs here, there;
        Boxes expectedThere;
    };
    // Inputs are copied only when both sides have the same number of inputs and each one finds its
    // partner by pairing name. Otherwise every box on the other side keeps "old".
    const std::vector<Case> cases = {
        {"made in another order", {{"Text9", nullptr}, {"Text10", nullptr}},
         {{"Text10", nullptr}, {"Text9", nullptr}}, {{"Text9", "9"}, {"Text10", "10"}}},
        {"named apart, paired by name", {{"Text9", nullptr}, {"Text2", "gap"}},
         {{"Text9", nullptr}, {"Text3", "gap"}}, {{"Text9", "9"}, {"Text3", "2"}}},
        {"one input more here", {{"Text9", nullptr}, {"Text10", nullptr}, {"Text3", nullptr}},
         {{"Text9", nullptr}, {"Text10", nullptr}}, {{"Text9", "old"}, {"Text10", "old"}}},
        {"one input more there", {{"Text9", nullptr}, {"Text10", nullptr}},
         {{"Text9", nullptr}, {"Text10", nullptr}, {"Text3", nullptr}},
         {{"Text9", "old"}, {"Text10", "old"}, {"Text3", "old"}}},
        {"same count, another name", {{"Text9", nullptr}, {"Text10", nullptr}},
         {{"Text9", nullptr}, {"Text11", nullptr}}, {{"Text9", "old"}, {"Text11", "old"}}},
    };
    for (const Case& c : cases) {
        // Fresh windows for every case, destroyed at the end of each pass.
        SideOfAFamily here(c.here);
        SideOfAFamily there(c.there);
        here.other = &there;
        // Every box on the other side starts as "old", so an untouched box can be told apart.
        for (QLineEdit* b : there.findChildren<QLineEdit*>()) b->setText(QStringLiteral("old"));
        for (QLineEdit* b : here.findChildren<QLineEdit*>())
            b->setText(b->objectName().mid(4));   // "Text9" holds "9"
        // Shown so the hiding can be checked.
        there.showForm();
        here.CalculateValues();
        // The other side is hidden even in the cases where nothing is copied.
        EXPECT_FALSE(there.isFormVisible()) << c.what;
        expectBoxes(&there, c.expectedThere, QString::fromLatin1(c.what));
    }
}

// Every piece as the operator works it: type the inputs, click Calculate.
// A left panel stands with its root at the upper tower, a right panel at
// the lower one, a foam shape as a left panel. A wing piece hides the
// window of the other side and hands it each input, the tip gap into the
// other side's tip-gap box, leaving its results alone; a shape touches no
// other window.
TEST_F(CalculatorsTest, EachPieceFacesItsWayAndKeepsItsOtherSideInStep) {
    // rootAtTop says whether the root-side gap box sits above the tip-gap box. other and
    // otherTipGap are null for shapes, which have no mirror.
    struct Case {
        CalculatorWindow* w;
        bool rootAtTop;
        const char* rootGap;
        const char* tipGap;
        CalculatorWindow* other;
        const char* otherTipGap;
        std::vector<const char*> inputs;   // besides the tip gap
    };
    const std::vector<const char*> tapered{"Text9", "Text10", "Text14", "Text11", "Text1"};
    const std::vector<const char*> straightEdge{"Text9", "Text10", "Text14", "Text1"};
    const std::vector<const char*> swept{"Text9", "Text10", "Text14", "Text11", "Text1"};
    const std::vector<Case> cases = {
        {left_taper(), true, "Text2", "Text3", right_taper(), "Text3", tapered},
        {right_taper(), false, "Text2", "Text3", left_taper(), "Text3", tapered},
        {concentric(), true, "Text2", "Text3", nullptr, nullptr, tapered},
        {left_LE_taper(), true, "Text2", "Text3", right_LE_taper(), "Text3", straightEdge},
        {right_LE_taper(), false, "Text2", "Text3", left_LE_taper(), "Text3", straightEdge},
        {eccentric(), true, "Text2", "Text3", nullptr, nullptr, straightEdge},
        {left_TE_taper(), true, "Text2", "Text3", right_TE_taper(), "Text3", straightEdge},
        {right_TE_taper(), false, "Text2", "Text3", left_TE_taper(), "Text3", straightEdge},
        {leftSweptCalculator(), true, "Text2", "Text3", rightSweptCalculator(), "Text2", swept},
        {rightSweptCalculator(), false, "Text3", "Text2", leftSweptCalculator(), "Text3", swept},
    };
    // Vertical centre of a box in window coordinates; a smaller y is higher on screen.
    const auto height = [](CalculatorWindow* w, const char* name) {
        QLineEdit* b = box(w, name);
        return b->mapTo(w, b->rect().center()).y();
    };
    for (const Case& c : cases) {
        const QString what = c.w->objectName();
        // Every window is shown so the test can check that only the mirror gets hidden.
        for (const Case& any : cases) any.w->showForm();
        // A result box on the mirror, which must survive the copy.
        if (c.other) box(c.other, "Text12")->setText(QStringLiteral("old"));

        std::vector<const char*> inputs = c.inputs;
        inputs.push_back(c.tipGap);
        QStringList typed;
        // Types 10, 11, 12 and so on in input order, tip gap last. Each box holds a distinct
        // value, so a swapped copy shows up.
        for (const char* name : inputs) {
            typed << QString::number(10 + typed.size());
            // Cleared first because keyClicks appends to the existing text.
            box(c.w, name)->clear();
            QTest::keyClicks(box(c.w, name), typed.last());
        }
        // Calculate is clicked as the operator clicks it, through the toolbar button's widget.
        ASSERT_TRUE(clickAsOperator(c.w->asxToolbar1->buttonWidget(1))) << qPrintable(what);

        EXPECT_EQ(height(c.w, c.rootGap) < height(c.w, c.tipGap), c.rootAtTop) << qPrintable(what);
        // Every window except the mirror stays open, including the shapes.
        for (const Case& any : cases) {
            if (any.w == c.other) continue;
            EXPECT_TRUE(any.w->isFormVisible()) << qPrintable(what) << " " << qPrintable(any.w->objectName());
        }
        if (!c.other) continue;
        EXPECT_FALSE(c.other->isFormVisible()) << qPrintable(what);
        // The tip-gap name is replaced by the mirror's, since the swept hands name it differently.
        inputs.back() = c.otherTipGap;
        // typed and inputs share their order, so the mirror's boxes are compared by position.
        for (size_t i = 0; i < inputs.size(); ++i)
            EXPECT_EQ(box(c.other, inputs[i])->text(), typed[qsizetype(i)]) << qPrintable(what) << " " << inputs[i];
        EXPECT_EQ(box(c.other, "Text12")->text(), QStringLiteral("old")) << qPrintable(what);
    }
}

TEST_F(CalculatorsTest, DoneCopiesIntoTheWingSetupWindow) {
    WingSetupWindow* setup = wingSetupWindow();
    left_taper()->showForm();
    fill(left_taper(), taperedPanel);
    left_taper()->asxToolbar1_ButtonClick(1);
    // Done hides the calculator and copies into the wing setup window.
    left_taper()->asxToolbar1_ButtonClick(2);
    EXPECT_FALSE(left_taper()->isFormVisible());
    // Mapping into the wing setup window: span → Text5, tower chords → Text3/Text4, root/tip →
    // Text6/Text7, offset → Text2, depth → Text8, width → Text9.
    expectBoxes(setup, {{"Text5", "20"}, {"Text3", "11.63"}, {"Text4", "5.57"}, {"Text6", "10"},
                        {"Text7", "6"}, {"Text2", "2"}, {"Text8", "9.95"}, {"Text9", "20.7"}});

    // Trailing edge: the offset unrounded.
    fill(left_TE_taper(), {{"Text9", "10.125"}, {"Text10", "6"}, {"Text1", "20"}, {"Text14", "30"}, {"Text3", "2"}});
    left_TE_taper()->CalculateValues();
    left_TE_taper()->TransferToSetup();
    expectBoxes(setup, {{"Text2", "4.125"}, {"Text3", "11.65"}, {"Text6", "10.125"}});

    // Swept: the angle as typed, into the box labelled for the sweep.
    fill(rightSweptCalculator(), {{"Text9", "10"}, {"Text10", "6"}, {"Text11", "20 deg"}, {"Text1", "20"}, {"Text14", "30"},
                   {"Text2", "2"}});
    rightSweptCalculator()->CalculateValues();
    rightSweptCalculator()->TransferToSetup();
    // Text2 receives the sweep text with its " deg" intact, while the calculation itself read only
    // the leading 20.
    expectBoxes(setup, {{"Text2", "20 deg"}, {"Text3", "10.2"}, {"Text4", "5.29"}, {"Text9", "23.42"}});

    // A setup window that was closed is created again, hidden, by Done.
    closeBox(setup);
    ASSERT_FALSE(wingSetupWindowLoaded());
    // Done on a window never calculated recreates the setup window hidden and passes empty boxes
    // through.
    right_LE_taper()->TransferToSetup();   // never calculated: empty boxes
    ASSERT_TRUE(wingSetupWindowLoaded());
    EXPECT_FALSE(wingSetupWindow()->isFormVisible());
    expectBoxes(wingSetupWindow(), {{"Text5", ""}, {"Text3", ""}, {"Text2", ""}, {"Text8", ""}});
}

TEST_F(CalculatorsTest, DoneCopiesIntoTheFoamSetupWindow) {
    fill(concentric(), taperedPanel);
    concentric()->CalculateValues();
    concentric()->TransferToSetup();
    // Mapping into the foam window: tower chords → Text2/Text3, root/tip → Text4/Text5, offset →
    // Text11, span → Text6, depth → Text14, width → Text1.
    expectBoxes(foamSetupWindow(), {{"Text2", "11.22"}, {"Text3", "5.57"}, {"Text4", "10"}, {"Text5", "6"},
                           {"Text11", "2"}, {"Text6", "20"}, {"Text14", "9.95"}, {"Text1", "20.7"}});

    // The eccentric shape hands over the left size as shown, rounded.
    fill(eccentric(), {{"Text9", "12.3456"}, {"Text10", "6"}, {"Text1", "20"}, {"Text14", "30"}, {"Text3", "2"}});
    eccentric()->CalculateValues();
    eccentric()->TransferToSetup();
    // The offset 6.35 is the rounded 12.35 − 6, not 12.3456 − 6.
    expectBoxes(foamSetupWindow(), {{"Text4", "12.35"}, {"Text11", "6.35"}, {"Text5", "6"}, {"Text14", "12.35"}});
    EXPECT_FALSE(eccentric()->isFormVisible());
}

TEST_F(CalculatorsTest, CaptionsAndToolbar) {
    // Captions are compared exactly as the windows carry them, spacing included.
    const std::vector<std::pair<CalculatorWindow*, const char*>> windows = {
        {left_taper(), "Left Tapered Wing Setup"},
        {right_taper(), "Right Tapered Wing Setup"},
        {left_LE_taper(), "Left Leading EdgeTapered Wing Setup"},
        {right_LE_taper(), "Right Leading EdgeTapered Wing Setup"},
        {left_TE_taper(), "Left Trailing Edge Tapered Setup"},
        {right_TE_taper(), "Right Trailing Edge Tapered Setup"},
        {concentric(), "Concentric Tapered Cut Setup"},
        {eccentric(), "Eccentric Tapered Cut Setup"},
        {rightSweptCalculator(), "Right Hand Swept Wing Setup"},
        {leftSweptCalculator(), "Left Hand Swept Wing Setup"},
    };
    for (const auto& [w, caption] : windows) {
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(caption));
        EXPECT_EQ(w->asxToolbar1->ButtonCaption(1), QStringLiteral("Calculate"));
        EXPECT_EQ(w->asxToolbar1->ButtonToolTip(1), QStringLiteral("Calculate Values"));
        EXPECT_EQ(w->asxToolbar1->ButtonCaption(2), QStringLiteral("Done"));
        // Width is a result in every calculator, so its box is read-only.
        EXPECT_TRUE(w->Text8->isReadOnly());
    }
    // Any other button does nothing.
    fill(left_taper(), taperedPanel);
    // Button 3 is neither Calculate nor Done; the root tower chord staying empty shows no
    // calculation ran.
    left_taper()->asxToolbar1_ButtonClick(3);
    EXPECT_EQ(left_taper()->Text12->text(), QString());
}

}  // namespace
