/*
 * Checks what WingCutWindow and FoamCutWindow show when activated: both profiles from the
 * datinfo.ct3 record drawn as lines in two DXFReader views, scaled by the chords, the washout
 * shear, delay markers from the count file, the speed slider, and scrolling and zooming of both
 * views together. Each Form_Activate reads the record, the .dat files and the delay points and
 * redraws both views afresh. Errors go to the recorded dialogs with module 10 for the wing window
 * and 11 for the foam window. The wing window also hides itself for a record without washout, and
 * a close during drawing unloads it.
 */
#include "cutrun/cutspeedslider.h"
#include "cutrun/wingcutwindow.h"
#include "cutrun/foamcutwindow.h"
#include "machine/windowregistry.h"
#include "motion/continuousjogwindow.h"
#include "platform/asxtoolbar.h"
#include "platform/dxfreader.h"
#include "platform/timerperiod.h"
#include "tests/cutrun/cutfixture.h"
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cmath>

namespace cutrun_test {
namespace {

class CutViewsTest : public CutFixture {};

TEST_F(CutViewsTest, ScalesFollowTheLargerChordAndEveryPairOfPointsIsALine) {
    // The larger chord scales to 1 and the other to its share of it, so chords 10 and 5 give 1 and
    // 0.5.
    struct Case { double left, right; float leftScale, rightScale; };
    for (const Case c : {Case{10, 5, 1.0f, 0.5f}, Case{5, 10, 0.5f, 1.0f}, Case{8, 8, 1.0f, 1.0f}}) {
        writeProfiles(5, 5, c.left, c.right);
        WingCutWindow* w = wingCutWindow();
        w->Form_Activate();
        EXPECT_FLOAT_EQ(w->LeftProfileScale, c.leftScale);
        EXPECT_FLOAT_EQ(w->RightProfileScale, c.rightScale);
        // Five points make four lines in each view.
        ASSERT_EQ(w->DXFReader1->DxfEntities().Count(), 4);
        ASSERT_EQ(w->DXFReader2->DxfEntities().Count(), 4);
        // Line k runs from point k to point k + 1, scaled.
        const DxfEntity& e = w->DXFReader2->DxfEntities().Item(2);
        EXPECT_DOUBLE_EQ(e.X0, double(c.rightScale) * 0.25);
        EXPECT_DOUBLE_EQ(e.x1, double(c.rightScale) * 0.5);
        EXPECT_DOUBLE_EQ(e.y1, double(c.rightScale) * 0.02);
        EXPECT_EQ(e.Color, 7);
        EXPECT_EQ(ms().Dat.LeftChord, c.left);
        EXPECT_EQ(ms().Dat.LeftDatPath, path("left.dat"));
        // A good activation hides Frame4; the point-count mismatch below leaves it shown.
        EXPECT_TRUE(w->Frame4->isHidden());
        w->unloadForm();
    }
}

TEST_F(CutViewsTest, ActivationPlacesTheWindowAndSetsTheMainWindowAndSlider) {
    writeProfiles(1, 1);
    ms().Timing.CutSpeed = Currency::fromDouble(7.3);
    WingCutWindow* w = wingCutWindow();
    w->asxToolbar1->setButtonEnabled(1, false);
    w->Form_Activate();
    EXPECT_TRUE(link.homeEnabled);
    EXPECT_FALSE(link.toolbarVisible);
    EXPECT_TRUE(w->asxToolbar1->ButtonEnabled(1));
    EXPECT_TRUE(w->asxToolbar1->ButtonEnabled(2));
    EXPECT_EQ(w->Slider1->maximum(), 30);
    // A speed of 7.3 puts the slider at 15 on its 0..30 range, while the label shows the speed
    // itself.
    EXPECT_EQ(w->Slider1->value(), 15);
    EXPECT_EQ(w->Label4->text(), QStringLiteral("7.3"));
    // Showing the speed does not round it onto the slider's grid.
    EXPECT_EQ(ms().Timing.CutSpeed, Currency::fromDouble(7.3));
    // One point per side: no lines.
    EXPECT_EQ(w->DXFReader1->DxfEntities().Count(), 0);
    w->Form_Deactivate();
    // Deactivation leaves no timer period raised.
    EXPECT_EQ(timerPeriodDepth(), 0);
}

TEST_F(CutViewsTest, WashoutShearsOnlyASideFlaggedExactlyOne) {
    struct Case { QString flag, angle; double y; };
    // Point 4 is x 1, y 0.04, so the shear adds the tangent of 2 degrees taken with the factor
    // 0.0174532925.
    const double sheared = 0.04 + 1.0 * std::tan(2.0 * 0.0174532925);
    // Only flag "1" with a numeric angle shears; "0", an empty flag and angle "abc" (read as 0)
    // leave y at 0.04.
    for (const Case& c : {Case{"1", "2", sheared}, Case{"0", "2", 0.04}, Case{"", "2", 0.04},
                          Case{"1", "abc", 0.04}}) {
        writeProfiles(5, 5, 10, 10, true, c.flag, c.angle);
        WingCutWindow* w = wingCutWindow();
        w->Form_Activate();
        ASSERT_EQ(w->LeftProfilePoints.size(), 5u);
        EXPECT_DOUBLE_EQ(w->LeftProfilePoints[4].y, c.y) << c.flag.toStdString() << c.angle.toStdString();
        // writeProfiles always gives the right side flag "0", so it is never sheared.
        EXPECT_DOUBLE_EQ(w->RightProfilePoints[4].y, 0.04);
        w->unloadForm();
    }
}

TEST_F(CutViewsTest, FoamWindowReadsFourFieldsAndNeverShears) {
    // Flag 1 with angle 5 still leaves the foam window's points unsheared, and it shows no
    // message.
    writeProfiles(5, 5, 10, 10, true, "1", "5");
    FoamCutWindow* w = foamCutWindow();
    w->Form_Activate();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_DOUBLE_EQ(w->LeftProfilePoints[4].y, 0.04);
    EXPECT_EQ(w->DXFReader1->DxfEntities().Count(), 4);
}

TEST_F(CutViewsTest, WingWindowWithAFoamRecordExplainsAndHides) {
    writeProfiles(5, 5, 10, 10, false);
    WingCutWindow* w = wingCutWindow();
    w->showForm();
    w->Form_Activate();
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Washout data not included with Cut File.  Either reload correct Cut File or "
                          "regenerate the Cut File and try again."});
    // The wing window hides itself and draws nothing.
    EXPECT_FALSE(w->isFormVisible());
    EXPECT_EQ(w->DXFReader1->DxfEntities().Count(), 0);
}

TEST_F(CutViewsTest, AWingWindowThatHidesItselfSwitchesItsWireOffFirst) {
    // Its button is out of reach once hidden: a hot wire would stay hot.
    setWire("Pin 1", "0", true, false);
    writeProfiles(5, 5);
    WingCutWindow* w = wingCutWindow();
    w->Form_Load();
    w->Form_Activate();
    w->ToggleHotWire();
    ASSERT_EQ(hooked.registers.value(0x37A) & 1, 1);
    // Rewritten without washout, the next activation hides the window, and the wire must be off
    // with its caption reset first.
    writeProfiles(5, 5, 10, 10, false);   // regenerated as a foam set
    w->Form_Activate();
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(hooked.registers.value(0x37A) & 1, 0);
    EXPECT_EQ(w->asxToolbar1->ButtonCaption(3), QStringLiteral("Hot Wire OFF"));
}

TEST_F(CutViewsTest, AMissingDatInfoOrProfileIsReportedWithTheWindowsTag) {
    WingCutWindow* wing = wingCutWindow();
    // No datinfo.ct3 exists yet, so both activations fail with error 53.
    wing->Form_Activate();
    FoamCutWindow* foam = foamCutWindow();
    foam->Form_Activate();
    writeProfiles(5, 5);
    // The record is now present but right.dat is gone, so the wing window fails with 53 again.
    QFile::remove(path("right.dat"));
    wing->Form_Activate();
    const QStringList m = dialogs.messages();
    ASSERT_EQ(m.size(), 3);
    EXPECT_TRUE(m[0].startsWith("Error encountered, Error Number 53, ")) << m[0].toStdString();
    EXPECT_TRUE(m[0].endsWith("\rModule 10, FA"));
    EXPECT_TRUE(m[1].endsWith("\rModule 11, FA"));
    EXPECT_TRUE(m[2].startsWith("Error encountered, Error Number 53, "));
    EXPECT_TRUE(m[2].endsWith("\rModule 10, FA"));
}

TEST_F(CutViewsTest, AnUnreadableProfileIsSkippedByTheWingAndReportedByTheFoamWindow) {
    writeProfiles(5, 5);
    // The last line holds an x with no y, so the file cannot be read.
    writeProgramFile("right.dat", "0 0\r\n0.5 0.1\r\n1\r\n");   // a last x without its y
    WingCutWindow* wing = wingCutWindow();
    wing->Form_Activate();
    // The wing window goes on with no right points, which then differ in count.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("DAT File Error"));
    dialogs.shown.clear();
    FoamCutWindow* foam = foamCutWindow();
    foam->Form_Activate();
    // The foam window reports the same file as error 62 under its own tag.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("Error encountered, Error Number 62, "));
    EXPECT_TRUE(dialogs.messages()[0].endsWith("Module 11, FA"));
}

TEST_F(CutViewsTest, DifferentPointCountsLeaveTheViewsAsTheyWere) {
    writeProfiles(5, 5);
    WingCutWindow* w = wingCutWindow();
    w->Form_Activate();
    // Six points on the left against seven on the right.
    writeProfiles(6, 7);
    w->Form_Activate();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("DAT files selected do not have the same number of "
                                                    "lines. Edit DAT files and try again"));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("DAT File Error"));
    // The earlier four lines and five points remain.
    EXPECT_EQ(w->DXFReader1->DxfEntities().Count(), 4);
    EXPECT_EQ(w->LeftProfilePoints.size(), 5u);
    EXPECT_FALSE(w->Frame4->isHidden());
}

TEST_F(CutViewsTest, EveryActivationDrawsTheWorkingSetAfresh) {
    writeProfiles(5, 5);
    WingCutWindow* w = wingCutWindow();
    w->Form_Activate();
    // A second activation replaces the drawing rather than adding to it.
    w->Form_Activate();
    EXPECT_EQ(w->DXFReader1->DxfEntities().Count(), 4);
    writeProfiles(3, 3);
    w->Form_Activate();
    // Three points give two lines, the second ending at x 1.0.
    EXPECT_EQ(w->DXFReader1->DxfEntities().Count(), 2);
    EXPECT_DOUBLE_EQ(w->DXFReader1->DxfEntities().Item(2).x1, 1.0);
}

TEST_F(CutViewsTest, DelayMarkersStandAtTheEndOfTheirSegmentInBothViews) {
    writeProfiles(5, 5);
    // Records 2, 0, 3, 4, 0, 0 give points 1, 3 and 3, one marker each in both views.
    writeCut({}, {2, 0, 3, 4, 0, 0});
    WingCutWindow* w = wingCutWindow();
    w->Form_Activate();
    ASSERT_EQ(ms().Delays.DelayPointCount, 3);
    EXPECT_EQ(link.panels.value(MainWindowLink::InfoPanel), QStringLiteral("3 Delay Points are currently active"));
    EXPECT_EQ(w->DXFReader1->transientCount(), 3);
    EXPECT_EQ(w->DXFReader2->transientCount(), 3);
    // A point beyond the lines a view holds is not drawn and does not fail.
    ms().Delays.DelayPoints = {0, 1, 9};
    ms().Delays.DelayPointCount = 2;
    // Refreshed first so that only the markers of the next call are counted.
    w->DXFReader1->DxfRefresh();
    w->DrawDelayMarkers();
    // Point 1 is drawn; point 9 lies past the four lines and is skipped.
    EXPECT_EQ(w->DXFReader1->transientCount(), 1);
}

TEST_F(CutViewsTest, OneScrollStepPansBothViewsTogether) {
    writeProfiles(5, 5);
    // One delay point, after segment 1.
    writeCut({}, {2, 0, 4});
    WingCutWindow* w = wingCutWindow();
    w->Form_Activate();
    const double y1 = w->DXFReader1->shownWindow().cy;
    const double y2 = w->DXFReader2->shownWindow().cy;
    // One step moves the other bar too and lowers both view centres by 0.01.
    w->VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(w->VScroll1->value(), 1);
    EXPECT_EQ(w->VScroll2->value(), 1);
    EXPECT_NEAR(w->DXFReader1->shownWindow().cy, y1 - 0.01, 1e-6);
    EXPECT_NEAR(w->DXFReader2->shownWindow().cy, y2 - 0.01, 1e-6);
    EXPECT_EQ(w->DXFReader1->transientCount(), 1);   // the marker drawn again
    // Setting the second bar to -50 moves the first and raises both centres by 0.5, so one bar
    // unit is 0.01 of the drawing.
    w->VScroll2->setValue(-50);
    EXPECT_EQ(w->VScroll1->value(), -50);
    EXPECT_NEAR(w->DXFReader1->shownWindow().cy, y1 + 0.5, 1e-6);
    EXPECT_NEAR(w->DXFReader2->shownWindow().cy, y2 + 0.5, 1e-6);
}

TEST_F(CutViewsTest, KeypadZoomsBothViewsAndF5OpensManualControl) {
    // Registers Form15 so F5 has a window to open.
    registerWindow(QStringLiteral("Form15"), [] { return continuousJogWindow(); }, [] { return continuousJogWindowLoaded(); });
    writeProfiles(5, 5);
    writeCut({}, {2, 0, 4});
    WingCutWindow* w = wingCutWindow();
    w->Form_Activate();
    const double before = w->DXFReader1->shownWindow().w;
    // Keypad plus narrows the shown window of both views to the same width, and the marker is
    // drawn again.
    QTest::keyClick(w->Slider1, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_LT(w->DXFReader1->shownWindow().w, before);
    EXPECT_DOUBLE_EQ(w->DXFReader2->shownWindow().w, w->DXFReader1->shownWindow().w);
    EXPECT_EQ(w->DXFReader1->transientCount(), 1);
    QTest::keyClick(w->Slider1, Qt::Key_Minus, Qt::KeypadModifier);
    // Keypad minus restores the width exactly.
    EXPECT_DOUBLE_EQ(w->DXFReader1->shownWindow().w, before);
    // The slider's own keys still move it.
    const int speed = w->Slider1->value();
    QTest::keyClick(w->Slider1, Qt::Key_Right);
    EXPECT_EQ(w->Slider1->value(), speed + 1);
    EXPECT_FALSE(continuousJogWindowLoaded());
    // F5 on the slider loads the continuous jog window and shows it.
    QTest::keyClick(w->Slider1, Qt::Key_F5);
    EXPECT_TRUE(continuousJogWindowLoaded());
    EXPECT_TRUE(continuousJogWindow()->isFormVisible());
}

TEST_F(CutViewsTest, ClosingTheWindowWhileItDrawsEndsTheDrawing) {
    // Fifty points give the drawing many lines; the close queued with a zero timer runs while
    // Form_Activate draws them.
    writeProfiles(50, 50);
    WingCutWindow* w = wingCutWindow();
    w->showForm();
    link.toolbarVisible = true;
    QTimer::singleShot(0, w, [w] { w->close(); });
    w->Form_Activate();
    EXPECT_FALSE(wingCutWindowLoaded());
    EXPECT_TRUE(link.toolbarVisible);   // the close gives the main window its tool bar back
    // No timer period is left raised and no message is shown.
    EXPECT_EQ(timerPeriodDepth(), 0);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(CutViewsTest, TheTwoWindowsDifferOnlyInTheirTexts) {
    WingCutWindow* wing = wingCutWindow();
    FoamCutWindow* foam = foamCutWindow();
    EXPECT_EQ(wing->windowTitle(), QStringLiteral("Wing Cutter - Cut Progress Information"));
    EXPECT_EQ(foam->windowTitle(), QStringLiteral("Foam Cutter - Cut Progress Information"));
    const QStringList wingTips{"Start the cutting process", "Abort Cutting Process",
                               "Turn ON / Turn OFF Hot Wire", "Pause the Cutting Process"};
    const QStringList foamTips{"Begin Cutting Process", "Stop Cutting Process", "Hot Wire Control",
                               "Pause Cutting Process"};
    // Both windows share the four captions; titles, tool tips and some labels differ.
    const QStringList captions{"Begin Cut", "Stop", "Hot Wire OFF", "Pause Cut"};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(wing->asxToolbar1->ButtonCaption(i), captions[i - 1]);
        EXPECT_EQ(foam->asxToolbar1->ButtonCaption(i), captions[i - 1]);
        EXPECT_EQ(wing->asxToolbar1->ButtonToolTip(i), wingTips[i - 1]);
        EXPECT_EQ(foam->asxToolbar1->ButtonToolTip(i), foamTips[i - 1]);
    }
    // Button 5 is a separator.
    EXPECT_TRUE(wing->asxToolbar1->ButtonIsSeparator(5));
    EXPECT_EQ(wing->Label10->text(), QStringLiteral("Delay Value"));
    EXPECT_EQ(wing->Label11->objectName(), QStringLiteral("Label11"));
    EXPECT_EQ(foam->Label10->text(), QStringLiteral("Percent Complete"));
    EXPECT_EQ(foam->Label13->text(), QStringLiteral("milliseconds"));
    EXPECT_EQ(wing->Text1->text(), QStringLiteral("1"));
    EXPECT_EQ(wing->Label5->text(), QStringLiteral("0"));
    // With 0.01 per unit, the bars pan at most 1.0 either way.
    EXPECT_EQ(wing->VScroll1->minimum(), -100);
    EXPECT_EQ(wing->VScroll1->maximum(), 100);
    EXPECT_FLOAT_EQ(foam->DXFReader1->DxfLimitMinY(), -0.5f);
    EXPECT_FLOAT_EQ(wing->DXFReader1->DxfLimitMaxY(), 0.1f);
}

} // namespace
} // namespace cutrun_test
