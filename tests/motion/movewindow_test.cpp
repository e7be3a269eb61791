/*
 * Tests the three move windows, which replay a stored move plan to the port one byte per step. The
 * fixture's plan() fills the shared plan with length + 1 copies of byte 3, records the length and
 * hands the plan to a named window. A window only replays a plan handed to it, and the tests show
 * that a replay uses the plan up. Tests set hookAt and hook to act during a given output, and they
 * measure step delays from the tick times recorded for each output.
 */
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "machine/stepoutput.h"
#include "motion/jogkeypad.h"
#include "motion/movewindow.h"
#include "motion/planmove.h"
#include "motion/speedslider.h"
#include "platform/asxtoolbar.h"
#include "platform/timerperiod.h"
#include "tests/support/doubles.h"
#include <QLabel>
#include <QPushButton>
#include <functional>

namespace {

class MoveWindowTest : public WirebenchTest {
protected:
    HookedPort hooked;
    void SetUp() override {
        WirebenchTest::SetUp();
        hooked.tickSource = &counter;
        setPortIo(&hooked);
        MachineState& m = ms();
        m.Port.DataPort = 0x378;
        m.Port.StepBit = {1, 5, 3, 7};
        m.Values.StepsPerInch = 4000;
        m.Values.SpeedSliderMax = 30;
        m.Timing.MoveSpeed = Currency::fromInt(1);
    }
    void plan(int length, const char* window) {
        // The plan has length + 1 entries. Entries 1 to length are sent, as the plan(5) test shows
        // by changing entry 5 and seeing it as the last byte.
        ms().Plan.MovePlanBytes.assign(static_cast<size_t>(length) + 1, 3);
        ms().Plan.MovePlanLength = length;
        handPlanTo(QString::fromLatin1(window));
    }
    // Tick time of each output, taken from the shared counter.
    QList<int64_t> delays() const { return hooked.outTicks(); }
};

TEST_F(MoveWindowTest, AnEmptyPlanWritesBothTextsAndStepsNothing) {
    ReturnHomeWindow* w = returnHomeWindow();
    plan(0, "Form16");
    QStringList texts;
    hooked.hook = nullptr;
    w->Command1_Click();
    EXPECT_EQ(hooked.count(QStringLiteral("out")), 0);
    // Even a zero-step plan ends with the completion text in the progress panel.
    EXPECT_EQ(statusPanel(MainWindowLink::ProgressPanel), QStringLiteral("Return to Home Position Complete..."));
}

TEST_F(MoveWindowTest, APlanMovesTheMachineOnceAndOnlyFromItsOwnWindow) {
    WayPoint1MoveWindow* w = wayPoint1MoveWindow();
    plan(5, "Form16");
    w->Command1_Click();
    // The plan was handed to Form16, so the WayPoint1 window refuses it and reports that there is
    // no plan.
    EXPECT_EQ(hooked.count(QStringLiteral("out")), 0) << "planned for Form16";

    plan(5, "Form17");
    // The last entry is made different so the output shows that entry 5 is sent and entry 0 is
    // not.
    ms().Plan.MovePlanBytes[5] = 0x0C;
    w->Command1_Click();
    EXPECT_EQ(hooked.outBytes(), (QList<uint8_t>{3, 3, 3, 3, 0x0C}));
    EXPECT_EQ(statusPanel(MainWindowLink::ProgressPanel), QStringLiteral("Move to Waypoint #1 Complete..."));

    // The first replay used up the plan, so this second start is refused and writes nothing.
    w->Command1_Click();   // again, from where the machine now stands
    EXPECT_EQ(hooked.count(QStringLiteral("out")), 5);
    const QString refused = MoveWindow::noPlanText(QStringLiteral("Move to WayPoint #1"));
    // The first message comes from the plan handed to Form16, the second from the repeated start.
    EXPECT_EQ(dialogs.messages(), (QStringList{MoveWindow::noPlanText(QStringLiteral("Move to WayPoint #1")),
                                               refused}));
    EXPECT_TRUE(refused.contains(QStringLiteral("\"Move to WayPoint #1\" on the Home Control menu")));
}

TEST_F(MoveWindowTest, StopKeypadFiveAndCloseEndTheReplayAfterTheStepUnderWay) {
    struct Case { const char* how; std::function<void(MoveWindow*)> act; };
    const Case cases[] = {
        {"Stop button", [](MoveWindow* w) { w->Command5_Click(); }},
        {"keypad 5", [](MoveWindow* w) { w->Picture1_KeyDown(12); }},
        {"Done", [](MoveWindow* w) { w->asxToolbar1_ButtonClick(1); }},
    };
    for (const Case& c : cases) {
        hooked.calls.clear();
        WayPoint2MoveWindow* w = wayPoint2MoveWindow();
        plan(500, "Form18");
        // Each way of stopping acts during the 300th output, ends the replay there and still shows
        // the completion text.
        hooked.hookAt = 300;
        hooked.hook = [w, &c] { c.act(w); };
        w->Command1_Click();
        EXPECT_EQ(hooked.count(QStringLiteral("out")), 300) << c.how;
        EXPECT_EQ(statusPanel(MainWindowLink::ProgressPanel), QStringLiteral("Move to Waypoint #2 Complete..."))
            << c.how;
    }
}

TEST_F(MoveWindowTest, ClosingDuringAReplayStopsItAndThenUnloads) {
    ReturnHomeWindow* w = returnHomeWindow();
    w->showForm();
    plan(50, "Form16");
    hooked.hookAt = 10;
    hooked.hook = [w] { w->close(); };
    w->Command1_Click();
    EXPECT_EQ(hooked.count(QStringLiteral("out")), 10);
    // The close is carried out once the replay loop has ended.
    EXPECT_TRUE(w->isUnloaded());

    // The rest of the plan went with the window: the next one of its name
    // has no plan to send.
    ReturnHomeWindow* again = returnHomeWindow();
    again->Command1_Click();
    EXPECT_EQ(hooked.count(QStringLiteral("out")), 10);
    EXPECT_EQ(dialogs.messages(), QStringList{MoveWindow::noPlanText(QStringLiteral("Return to Home Position"))});
}

TEST_F(MoveWindowTest, AReplayShowsTheBusyCursorOnlyWhileItRuns) {
    WayPoint2MoveWindow* w = wayPoint2MoveWindow();
    plan(6, "Form18");
    bool busyDuring = false;
    hooked.hookAt = 3;
    hooked.hook = [&] { busyDuring = w->cursor().shape() == Qt::BusyCursor; };
    w->Command1_Click();
    EXPECT_TRUE(busyDuring);
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(w->loopRunning());
}

TEST_F(MoveWindowTest, ActivationHoldsOneTimerRequestUntilDeactivationOrClose) {
    const int depth = timerPeriodDepth();
    WayPoint1MoveWindow* w = wayPoint1MoveWindow();
    w->showForm();
    w->Form_Activate();
    w->Form_Activate();
    EXPECT_EQ(timerPeriodDepth(), depth + 1);
    w->Form_Deactivate();
    EXPECT_EQ(timerPeriodDepth(), depth);

    w->Form_Activate();
    w->close();
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_EQ(timerPeriodDepth(), depth);
}

TEST_F(MoveWindowTest, AStartDuringAReplayIsRefused) {
    ReturnHomeWindow* w = returnHomeWindow();
    plan(20, "Form16");
    hooked.hookAt = 5;
    // A pad key code and a second start, both given during the replay, change nothing: all 20
    // steps go out.
    hooked.hook = [w] { w->Picture1_KeyDown(38); w->Command1_Click(); };
    w->Command1_Click();
    EXPECT_EQ(hooked.count(QStringLiteral("out")), 20);
}

TEST_F(MoveWindowTest, ASpeedChangeActsFromTheNextStep) {
    ReturnHomeWindow* w = returnHomeWindow();
    w->Form_Activate();
    plan(4, "Form16");
    hooked.hookAt = 2;
    // Slider value 4 halves to 2 in/min.
    hooked.hook = [w] { w->Slider1->setValue(4); };   // 2 in/min
    w->Command1_Click();
    const QList<int64_t> t = delays();
    ASSERT_EQ(t.size(), 4);
    // 15 ms per step at 1 in/min, 7.5 ms at 2 in/min (1000 ticks per read).
    EXPECT_NEAR(t[1] - t[0], 15000000, 10000);
    EXPECT_NEAR(t[2] - t[1], 15000000, 10000);
    // The hook acts at the 2nd output, so only the gap before the 4th output shows the halved
    // delay.
    EXPECT_NEAR(t[3] - t[2], 7500000, 10000);
    EXPECT_EQ(ms().Timing.MoveSpeed, Currency::fromInt(2));
}

TEST_F(MoveWindowTest, ActivationShowsTheCurrentSpeedAndDoneEmptiesTheProgress) {
    WayPoint1MoveWindow* w = wayPoint1MoveWindow();
    ms().Timing.MoveSpeed = Currency::fromDouble(2.5);
    w->Form_Activate();
    EXPECT_EQ(w->Slider1->maximum(), 30);
    // 2.5 in/min doubles to slider value 5.
    EXPECT_EQ(w->Slider1->value(), 5);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("2.5"));
    setStatusPanel(MainWindowLink::ProgressPanel, QStringLiteral("x"));
    w->asxToolbar1_ButtonClick(1);
    EXPECT_EQ(statusPanel(MainWindowLink::ProgressPanel), QString());
    EXPECT_FALSE(w->isFormVisible());
    w->Form_Deactivate();
    // An absolute depth of 0, so this check relies on the fixture starting with no timer requests.
    EXPECT_EQ(timerPeriodDepth(), 0);
}

TEST_F(MoveWindowTest, WindowsShowTheirDesignTextsAndThePadIsYellowWhileItHasTheFocus) {
    struct Case { MoveWindow* w; const char* caption; const char* button; };
    const Case cases[] = {
        {returnHomeWindow(), "Return to Home Position", "Return Home"},
        {wayPoint1MoveWindow(), "Move to WayPoint #1", "Move  WayPoint #1"},
        {wayPoint2MoveWindow(), "Move to WayPoint #2", "Move  WayPoint #2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.w->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(c.w->Command1->text(), QString::fromLatin1(c.button));
        EXPECT_EQ(c.w->Command5->text(), QStringLiteral("Stop"));
        EXPECT_EQ(c.w->asxToolbar1->ButtonCaption(1), QStringLiteral("Done"));
        EXPECT_EQ(c.w->asxToolbar1->ButtonToolTip(1), QStringLiteral("Done and Close"));
        EXPECT_EQ(c.w->Label1->text(), QStringLiteral("Label1"));
        EXPECT_EQ(c.w->Label2->text(), QStringLiteral("Cut Speed in./minute"));
        EXPECT_EQ(c.w->Command5->parentWidget(), c.w->Picture1);
        // Picture1 has exactly one frame as a direct child.
        EXPECT_EQ(c.w->Picture1->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
        EXPECT_EQ(c.w->Picture1->backColor(), JogKeyPad::windowBackground());
    }
    ReturnHomeWindow* w = returnHomeWindow();
    // The focus handlers are called directly, without moving real focus: gaining focus turns the
    // pad yellow and losing it restores the background.
    w->Picture1_GotFocus();
    EXPECT_EQ(w->Picture1->backColor(), QColor(0xFF, 0xFF, 0xC0));
    w->Picture1_LostFocus();
    EXPECT_EQ(w->Picture1->backColor(), JogKeyPad::windowBackground());
}

}  // namespace
