#include "machine/exclusivework.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "machine/setupwindow.h"
#include "motion/movewindow.h"
#include "motion/singleaxisjogwindow.h"
#include "motion/speedslider.h"
#include "motion/waypointeditor.h"
#include "scripts/scriptwindow.h"
#include "shell/mainmenu.h"
#include "shell/wiringtroubleshooter.h"
#include "tests/shell/cutcycle.h"
#include "tests/shell/operatorsteps.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

// What a run or a plan started with stays what it runs with: the speed its
// window shows, the machine setup, and for a plan everything it was
// computed from.
namespace {

// What Reset Defaults gives: 4000 steps per inch, the default pins (X1
// direction pin 2, step pin 3), nothing reversed, no hot wire.
const QByteArray settings =
    "0,#TRUE#,#FALSE#,\"0\",0,\"0\",\"0\",\"4000\",\"300\",\"300\",\"Pin 2\",\"Pin 3\",\"Pin 4\","
    "\"Pin 5\",\"Pin 6\",\"Pin 7\",\"Pin 8\",\"Pin 9\",\"Not Used\",\"378h\",#TRUE#,#FALSE#,1,0,0,"
    "0,0,\"0\"\r\n";

const QString atHome = QStringLiteral("X1, Y1 = 000.00000, 000.00000   X2, Y2 = 000.00000, 000.00000");

class RunBasisTest : public CutCycleTest {
protected:
    void SetUp() override {
        CutCycleTest::SetUp();
        writeProgramFile(QStringLiteral("settings.txt"), settings);
        start();
        hooked.tickSource = &counter;
        setPortIo(&hooked);
    }

    int outs() const { return hooked.count(QStringLiteral("out")); }

    // Home set, then X1 jogged Back by `travel` from Single Axis Control.
    SingleAxisJogWindow* homeThenJog(const QString& travel) {
        chooseMenu("HomeControl", "SetHome");
        press(mainMenu()->Command2);
        SingleAxisJogWindow* jog = singleAxisJogWindow();
        type(jog->Text1, travel);
        press(jog->Command2);
        return jog;
    }

    HookedPort hooked;
};

// Machine Setup from the main menu, `change` made in it, then Done.
void changeSetup(const std::function<void(SetupWindow*)>& change) {
    press(mainMenu()->Command1);
    SetupWindow* setup = setupWindow();
    change(setup);
    press(setup->asxToolbar1, 2);
}

// The troubleshooter sets the move speed to 0.01 in/min when it opens, for
// the next window that shows it. A script already running at the 15 in/min
// its window shows goes on at 15; the jog window opened next shows 0.01.
TEST_F(RunBasisTest, ARunningScriptKeepsTheSpeedItShowsWhenTheTroubleshooterOpens) {
    chooseMenu("mnuScripts", "CuttingScript");
    ScriptWindow* script = scriptWindow();
    type(script->Text3, QStringLiteral("move,x,back,.002"));   // 8 steps
    press(script->Command7);                                    // Accept
    ASSERT_TRUE(usableByOperator(script->Slider1));
    script->Slider1->setFocus();
    QTest::keyClick(script->Slider1, Qt::Key_End);
    ASSERT_EQ(script->Label6->text(), QStringLiteral("15"));

    hooked.hookAt = 3;
    hooked.hook = [&] { chooseMenu("help", "OpenMonitor"); };
    press(script->asxToolbar1, 5);   // Run
    hooked.hook = nullptr;
    ASSERT_TRUE(wiringTroubleshooter()->isFormVisible());
    EXPECT_EQ(ms().Timing.MoveSpeed, Currency::fromRaw(100)) << "the troubleshooter's activation ran";

    const QList<int64_t> ticks = hooked.outTicks();
    ASSERT_EQ(ticks.size(), 8);
    QList<int64_t> periods;
    for (int i = 1; i < ticks.size(); ++i) periods << ticks[i] - ticks[i - 1];
    // 15 in/min at 4000 steps per inch: no high time, 1 ms low; 0.01 in/min
    // would hold each step 1499 ms.
    EXPECT_LT(*std::max_element(periods.begin(), periods.end()), 2'000'000) << "ticks of 1 ns";
    EXPECT_EQ(script->Label6->text(), QStringLiteral("15"));

    press(mainMenu()->Command2);   // Single Axis Control
    EXPECT_EQ(singleAxisJogWindow()->Label12->text(), QStringLiteral("0.01"));
}

// Done in Machine Setup while a port test pulses the port is refused: the
// test ends with the step lines it raised low again, and the setup stays
// as it was until Done is pressed once nothing runs.
TEST_F(RunBasisTest, DoneInMachineSetupIsRefusedWhileAPortTestRuns) {
    chooseMenu("help", "OpenMonitor");
    WiringTroubleshooter* test = wiringTroubleshooter();
    press(mainMenu()->Command1);
    SetupWindow* setup = setupWindow();
    const QByteArray savedSettings = readProgramFile(QStringLiteral("settings.txt"));

    hooked.hookAt = 2;
    hooked.hook = [&] {
        setup->x1_step->setEditText(QStringLiteral("Pin 4"));
        press(setup->asxToolbar1, 2);   // Done
        press(test->Command9);          // Stop
    };
    press(test->Command5);              // X Forward: X1 step on pin 3
    hooked.hook = nullptr;

    EXPECT_EQ(dialogs.messages(), QStringList{ExclusiveWork::refusalText(
                                      SetupWindow::doneCommand(), WorkKind::PortTest, test->windowTitle())});
    EXPECT_EQ(hooked.registers.value(0x378) & 0x02, 0) << "pin 3 low at the end";
    EXPECT_EQ(ms().Port.StepBit[A_X1], 1);
    EXPECT_EQ(readProgramFile(QStringLiteral("settings.txt")), savedSettings);
    ASSERT_TRUE(setup->isFormVisible());

    press(setup->asxToolbar1, 2);   // Done, nothing running
    EXPECT_EQ(ms().Port.StepBit[A_X1], 2);
    EXPECT_FALSE(setup->isFormVisible());
}

// A plan made with the Home Position, setup or waypoint of its time is
// refused once any of them has changed, at every start, with a message that
// says which, and sends nothing.
TEST_F(RunBasisTest, APlanIsRefusedOnceWhatItWasComputedFromHasChanged) {
    const QString home = QStringLiteral("Return to Home Position");
    const QString wayPoint = QStringLiteral("Move to WayPoint #1");
    struct Case {
        const char* name;
        const char* planItem;
        std::function<void()> change;
        QString message;
    };
    const Case cases[] = {
        {"Home cleared", "ReturnHome", [] { chooseMenu("HomeControl", "SetHome"); },
         MoveWindow::changedSincePlanText(PlanChange::HomeCleared, home, {})},
        {"Home set again", "ReturnHome",
         [] {
             chooseMenu("HomeControl", "SetHome");
             chooseMenu("HomeControl", "SetHome");
         },
         MoveWindow::changedSincePlanText(PlanChange::HomeSetAgain, home, {})},
        {"X1 reversed", "ReturnHome",
         [] { changeSetup([](SetupWindow* s) { press(s->reverseX1); }); },
         MoveWindow::changedSincePlanText(PlanChange::SetupChanged, home, {})},
        {"steps per inch", "ReturnHome",
         [] { changeSetup([](SetupWindow* s) { type(s->steps_per_inch, QStringLiteral("2000")); }); },
         MoveWindow::changedSincePlanText(PlanChange::SetupChanged, home, {})},
        {"waypoint edited", "MoveWayPoint1",
         [] {
             chooseMenu("HomeControl", "SetWayPoint1");
             type(waypointEditor()->Text1, QStringLiteral("1"));
             press(waypointEditor()->asxToolbar1, 3);
         },
         MoveWindow::changedSincePlanText(PlanChange::TargetChanged, wayPoint, QStringLiteral("WayPoint #1"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changeSetup([](SetupWindow* s) { press(s->asxToolbar1, 1); });   // Reset Defaults
        if (ms().Motion.HomeIsSet) chooseMenu("HomeControl", "SetHome");
        homeThenJog(QStringLiteral(".025"));
        chooseMenu("HomeControl", c.planItem);
        MoveWindow* move = qobject_cast<MoveWindow*>(window(ms().Plan.PlannedFor));
        ASSERT_NE(move, nullptr);
        c.change();
        dialogs.shown.clear();
        const int before = outs();
        press(move->Command1);
        press(move->Command1);   // and again: it still names what changed
        EXPECT_EQ(dialogs.messages(), QStringList(2, c.message));
        EXPECT_EQ(outs(), before) << "the stale plan sent nothing";
        press(move->asxToolbar1, 1);   // Done
    }
}

// Setting the Home Position again while the move to it is being planned:
// the plan was computed from the old origin, so its replay is refused.
TEST_F(RunBasisTest, AHomeSetAgainDuringPlanningMakesThePlanStale) {
    homeThenJog(QStringLiteral(".025"));
    QTimer::singleShot(0, qApp, [] {
        chooseMenu("HomeControl", "SetHome");
        chooseMenu("HomeControl", "SetHome");
    });
    chooseMenu("HomeControl", "ReturnHome");
    ASSERT_EQ(ms().Plan.MovePlanLength, 100);
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel), atHome) << "the new Home is here";
    const int before = outs();
    press(returnHomeWindow()->Command1);
    EXPECT_EQ(dialogs.messages(),
              QStringList{MoveWindow::changedSincePlanText(PlanChange::HomeSetAgain,
                                                           QStringLiteral("Return to Home Position"), {})});
    EXPECT_EQ(outs(), before);
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel), atHome);
}

// A jog that sends no step (a travel with no number, zero, or too long for
// one jog) leaves the plan as good as it was; one that sends a step does not.
TEST_F(RunBasisTest, OnlyAJogThatSentAStepMakesThePlanStale) {
    SingleAxisJogWindow* jog = homeThenJog(QStringLiteral(".025"));
    chooseMenu("HomeControl", "ReturnHome");
    ReturnHomeWindow* move = returnHomeWindow();
    for (const char* travel : {"abc", "0", "1e400"}) {
        type(jog->Text1, QString::fromLatin1(travel));
        press(jog->Command2);
    }
    ASSERT_EQ(dialogs.messages().size(), 1) << "the travel too long for one jog";
    dialogs.shown.clear();
    const int before = outs();
    press(move->Command1);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(outs() - before, 100);
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel), atHome);

    type(jog->Text1, QStringLiteral(".025"));
    press(jog->Command2);
    chooseMenu("HomeControl", "ReturnHome");
    type(jog->Text1, QStringLiteral(".00025"));   // one step
    press(jog->Command2);
    press(move->Command1);
    EXPECT_EQ(dialogs.messages(),
              QStringList{MoveWindow::movedSincePlanText(QStringLiteral("Return to Home Position"))});
}

// Stop during a replay, then the move button again: the rest of the move
// goes out and ends at Home, no step twice; only after the whole move does
// a further start say the move has been made.
TEST_F(RunBasisTest, AReplayStoppedPartWayGoesOnToItsTargetAtTheNextStart) {
    homeThenJog(QStringLiteral(".025"));
    chooseMenu("HomeControl", "ReturnHome");
    ReturnHomeWindow* move = returnHomeWindow();
    const int before = outs();
    hooked.hookAt = before + 40;
    hooked.hook = [&] { press(move->Command5); };   // Stop
    press(move->Command1);
    hooked.hook = nullptr;
    EXPECT_EQ(outs() - before, 40);
    EXPECT_EQ(ms().Motion.StepsFromHome.X1, 60);

    press(move->Command1);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(outs() - before, 100);
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel), atHome);

    press(move->Command1);
    EXPECT_EQ(dialogs.messages(), QStringList{MoveWindow::noPlanText(QStringLiteral("Return to Home Position"))});
    EXPECT_EQ(outs() - before, 100);
}

// A jog asked for while a move is being planned is refused, and the message
// does not ask for a Stop that planning does not have.
TEST_F(RunBasisTest, ARefusalDuringPlanningAsksOnlyToLetItFinish) {
    SingleAxisJogWindow* jog = homeThenJog(QStringLiteral(".025"));
    QTimer::singleShot(0, qApp, [&] { press(jog->Command2); });
    chooseMenu("HomeControl", "ReturnHome");
    const QStringList messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), ExclusiveWork::refusalText(QStringLiteral("A jog"), WorkKind::MovePlanning, {}));
    EXPECT_FALSE(messages.first().contains(QStringLiteral("Stop")));
}

// The troubleshooter's close box and "Parallel Port Output Explained" in
// one pass of the events of a port test: the closed window unloads when
// the test ends, the one just opened stays.
TEST_F(RunBasisTest, AWindowReopenedWhileItsClosedInstanceEndsItsTestStaysOpen) {
    chooseMenu("help", "OpenMonitor");
    const QPointer<WiringTroubleshooter> closed(wiringTroubleshooter());
    hooked.hookAt = 2;
    hooked.hook = [&] {
        closed->close();   // what the window manager's close box sends
        chooseMenu("help", "OpenMonitor");
    };
    press(closed->Command6);   // Y Up
    hooked.hook = nullptr;
    flushDeletes();
    EXPECT_TRUE(closed.isNull());
    ASSERT_TRUE(wiringTroubleshooterLoaded());
    WiringTroubleshooter* reopened = wiringTroubleshooter();
    EXPECT_TRUE(reopened->isFormVisible());
    EXPECT_FALSE(reopened->loopRunning());

    hooked.calls.clear();
    hooked.hookAt = 1;
    hooked.hook = [&] { press(reopened->Command9); };
    press(reopened->Command6);   // the reopened window tests as before
    EXPECT_EQ(outs(), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
}

}  // namespace
