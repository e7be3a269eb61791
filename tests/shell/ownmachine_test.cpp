#include "cutrun/cutspeedslider.h"
#include "cutrun/foamcutwindow.h"
#include "cutrun/wingcutwindow.h"
#include "machine/exclusivework.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "machine/setupwindow.h"
#include "machine/stepsperinch.h"
#include "motion/movewindow.h"
#include "motion/singleaxisjogwindow.h"
#include "platform/programfolder.h"
#include "scripts/scriptwindow.h"
#include "shapes/foamsetupwindow.h"
#include "shapes/wingsetupwindow.h"
#include "shell/mainmenu.h"
#include "tests/shell/cutcycle.h"
#include "tests/shell/operatorsteps.h"
#include "tests/support/failingport.h"
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <functional>

// A run's machine is its own: the speed its window shows, the setup it
// started with, the steps it counted, and the window it runs in.
namespace {

// Reset Defaults at `stepsPerInch` steps per inch: X1 direction on pin 2 and
// step on pin 3, nothing reversed; the hot wire on pin 1, active low.
QByteArray settingsAt(int stepsPerInch) {
    return "0,#TRUE#,#FALSE#,\"0\",0,\"0\",\"0\",\"" + QByteArray::number(stepsPerInch) +
           "\",\"300\",\"300\",\"Pin 2\",\"Pin 3\",\"Pin 4\",\"Pin 5\",\"Pin 6\",\"Pin 7\",\"Pin 8\","
           "\"Pin 9\",\"Pin 1\",\"378h\",#TRUE#,#FALSE#,1,0,0,0,0,\"0\"\r\n";
}

constexpr int kX1Back = 3;   // step pin 3 with direction pin 2

class OwnMachineTest : public CutCycleTest {
protected:
    void startAt(int stepsPerInch) {
        writeProgramFile(QStringLiteral("settings.txt"), settingsAt(stepsPerInch));
        start();
        hooked.tickSource = &counter;
        setPortIo(&hooked);
    }

    int outs() const { return hooked.count(QStringLiteral("out")); }
    QList<int64_t> periods() const {
        const QList<int64_t> ticks = hooked.outTicks();
        QList<int64_t> out;
        for (int i = 1; i < ticks.size(); ++i) out << ticks[i] - ticks[i - 1];
        return out;
    }

    // The box emptied with the keyboard.
    static void empty(QLineEdit* box) {
        press(box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_TRUE(box->text().isEmpty());
    }

    void wingSpeed(const QString& speed) {
        press(mainMenu()->Command3);
        WingSetupWindow* setup = wingSetupWindow();
        press(setup->asxToolbar1, 2);   // Constant Cord Wing
        type(setup->Text10, speed);
        press(setup->Command2);
    }

    // Started at 4000 steps per inch, the single-axis jog window open with
    // `travel` in X1's box and its slider at the top speed (15 in./minute:
    // no high time).
    SingleAxisJogWindow* jogAtTopSpeed(const QString& travel) {
        startAt(4000);
        press(mainMenu()->Command2);
        SingleAxisJogWindow* jog = singleAxisJogWindow();
        type(jog->Text1, travel);
        QTest::keyClick(jog->Slider1, Qt::Key_End);
        EXPECT_EQ(ms().Timing.MoveSpeed, Currency::fromInt(15));
        return jog;
    }

    HookedPort hooked;
};

// Other windows during a wing cut at 10 in./minute (100 steps per inch:
// 59 ms high, 1 ms low): the foam cut window's slider moved, Setup
// Complete pressed in either setup window with no speed. The cut steps at
// the 10 its window shows to its end; Setup Complete is refused.
TEST_F(OwnMachineTest, ACutStepsAtTheSpeedItsWindowShowsWhateverOtherWindowsDo) {
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        QStringList messages;
    };
    const QString wingCut = QStringLiteral("Wing Cutter - Cut Progress Information");
    const QString refused =
        ExclusiveWork::refusalText(QStringLiteral("Setup Complete"), WorkKind::Cut, wingCut);
    const Case cases[] = {
        {"foam cut slider",
         [] {
             press(mainMenu()->Command7);
             foamCutWindow()->Slider1->setFocus();
             QTest::keyClick(foamCutWindow()->Slider1, Qt::Key_End);
         },
         {}},
        {"wing Setup Complete, no speed",
         [] {
             press(mainMenu()->Command3);
             empty(wingSetupWindow()->Text10);
             press(wingSetupWindow()->Command2);
         },
         {refused}},
        {"foam Setup Complete, no speed",
         [] {
             press(mainMenu()->Command5);
             empty(foamSetupWindow()->Text10);
             press(foamSetupWindow()->Command2);
         },
         {refused}},
    };
    startAt(100);
    counter.setStep(100'000);   // 0.1 ms per read
    writeWingWorkingSet(20, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wingSpeed(QStringLiteral("10"));
        press(mainMenu()->Command8);   // Wing Cutter: Start Cut
        WingCutWindow* cut = wingCutWindow();
        ASSERT_EQ(cut->Label4->text(), QStringLiteral("10"));
        dialogs.shown.clear();
        hooked.calls.clear();
        hooked.hookAt = 5;
        hooked.hook = c.meanwhile;
        press(cut->asxToolbar1, 1);   // Begin Cut
        hooked.hook = nullptr;

        EXPECT_EQ(dialogs.messages(), c.messages);
        EXPECT_EQ(outs(), 20) << "the whole cut";
        for (int64_t period : periods()) EXPECT_NEAR(period, 60'000'000, 500'000) << "ticks of 1 ns";
        EXPECT_EQ(cut->Label4->text(), QStringLiteral("10"));
        for (FormBase* other : {static_cast<FormBase*>(foamCutWindow()), static_cast<FormBase*>(wingSetupWindow()),
                                static_cast<FormBase*>(foamSetupWindow())})
            other->hideForm();
    }
}

// Machine Setup closed with its close box, settings.txt changed to 200 steps
// per inch by another editor, Setup Machine pressed during a one-inch jog
// at 100: the jog ends with the pins, steps per inch and step time it began
// with, and the file's setup drives the machine from then on.
TEST_F(OwnMachineTest, ASetupReadDuringAJogAppliesWhenTheJogEnds) {
    startAt(100);
    counter.setStep(100'000);
    press(mainMenu()->Command1);
    setupWindow()->frame()->close();
    ASSERT_FALSE(setupWindowLoaded());
    writeProgramFile(QStringLiteral("settings.txt"), settingsAt(200).replace("\"Pin 3\"", "\"Pin 5\""));

    chooseMenu("HomeControl", "SetHome");
    press(mainMenu()->Command2);   // Single Axis Control
    SingleAxisJogWindow* jog = singleAxisJogWindow();
    type(jog->Text1, QStringLiteral("1"));
    hooked.calls.clear();
    hooked.hookAt = 10;
    hooked.hook = [] { press(mainMenu()->Command1); };   // Setup Machine
    press(jog->Command2);                                // X1 Back
    hooked.hook = nullptr;

    EXPECT_EQ(outs(), 100);
    EXPECT_EQ(dataBytes(&hooked), QList<int>(100, kX1Back)) << "the pins it began with";
    const QList<int64_t> p = periods();
    EXPECT_EQ(std::count(p.begin(), p.end(), p.first()), p.size()) << "one step time throughout";
    EXPECT_EQ(ms().Values.StepsPerInch, 200) << "the file's setup, once the jog ended";
    EXPECT_TRUE(statusPanel(MainWindowLink::PositionPanel).startsWith(QStringLiteral("X1, Y1 = 000.50000,")))
        << "the 100 steps at the steps per inch now in force";
    EXPECT_EQ(ms().Port.StepBit[A_X1], 3);
}

// Steps per inch of 0 or less: Done refuses them with a message naming the
// box, writes nothing, keeps the setup the machine has and stays open.
TEST_F(OwnMachineTest, DoneRefusesStepsPerInchThatDriveNoMachine) {
    startAt(4000);
    const QByteArray saved = readProgramFile(QStringLiteral("settings.txt"));
    press(mainMenu()->Command1);
    SetupWindow* setup = setupWindow();
    for (const char* text : {"-100", "0", "none", "-.4"}) {
        SCOPED_TRACE(text);
        dialogs.shown.clear();
        type(setup->steps_per_inch, QString::fromLatin1(text));
        press(setup->asxToolbar1, 2);   // Done
        EXPECT_EQ(dialogs.messages(), QStringList{stepsPerInchRefusedText(QString::fromLatin1(text))});
        EXPECT_TRUE(setup->isFormVisible());
        EXPECT_EQ(readProgramFile(QStringLiteral("settings.txt")), saved);
        EXPECT_EQ(ms().Values.StepsPerInch, 4000);
        EXPECT_EQ(ms().Values.SpeedSliderMax, 30);
    }
}

// Home set, X1 jogged Back 3 in at 4000 steps per inch: the readout shows
// exactly that travel, and Return Home plans and sends back exactly the
// 12,000 steps the jog sent. A position summed step by step in a 32-bit
// float read 003.00030 and planned 12,001 steps back (after 10 in:
// 009.99741 and 39,990).
TEST_F(OwnMachineTest, ReturnHomeSendsBackExactlyWhatTheJogsSent) {
    startAt(4000);
    counter.setStep(1'000'000);   // 1 ms per read
    chooseMenu("HomeControl", "SetHome");
    press(mainMenu()->Command2);
    SingleAxisJogWindow* jog = singleAxisJogWindow();
    type(jog->Text1, QStringLiteral("3"));
    hooked.calls.clear();
    press(jog->Command2);   // X1 Back
    ASSERT_EQ(outs(), 12000);
    EXPECT_TRUE(statusPanel(MainWindowLink::PositionPanel).startsWith(QStringLiteral("X1, Y1 = 003.00000,")));

    chooseMenu("HomeControl", "ReturnHome");
    EXPECT_EQ(ms().Plan.MovePlanLength, 12000);
    hooked.calls.clear();
    press(returnHomeWindow()->Command1);
    EXPECT_EQ(outs(), 12000);
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel),
              QStringLiteral("X1, Y1 = 000.00000, 000.00000   X2, Y2 = 000.00000, 000.00000"));
}

// The calibration an operator runs: Home set, X1 jogged 1 in at 4000
// steps per inch, the travel measured as 2 in, 2000 put in force with
// Done. The readout shows the 2 in at once, as Return Home plans them, not
// at the next step; with no Home Position it keeps saying so.
TEST_F(OwnMachineTest, TheReadoutFollowsNewStepsPerInchAtOnce) {
    startAt(4000);
    counter.setStep(1'000'000);
    chooseMenu("HomeControl", "SetHome");
    press(mainMenu()->Command2);
    SingleAxisJogWindow* jog = singleAxisJogWindow();
    type(jog->Text1, QStringLiteral("1"));
    press(jog->Command2);   // X1 Back
    ASSERT_EQ(outs(), 4000);
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel),
              QStringLiteral("X1, Y1 = 001.00000, 000.00000   X2, Y2 = 000.00000, 000.00000"));

    press(mainMenu()->Command1);   // Setup Machine
    SetupWindow* setup = setupWindow();
    type(setup->steps_per_inch, QStringLiteral("2000"));
    press(setup->asxToolbar1, 2);   // Done
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel),
              QStringLiteral("X1, Y1 = 002.00000, 000.00000   X2, Y2 = 000.00000, 000.00000"));
    chooseMenu("HomeControl", "ReturnHome");
    EXPECT_EQ(ms().Plan.MovePlanLength, 4000);
    press(returnHomeWindow()->asxToolbar1, 1);   // Done

    chooseMenu("HomeControl", "SetHome");   // cleared
    press(mainMenu()->Command1);
    type(setup->steps_per_inch, QStringLiteral("4000"));
    press(setup->asxToolbar1, 2);
    EXPECT_EQ(ms().Values.StepsPerInch, 4000);
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel), QStringLiteral("Home Position has not been Set"));
}

// The port gives out at each write of the 20th step of a 20-step jog in
// turn (its byte, then its four step lines cleared), at the top speed,
// where no high time is waited and the step is counted only once its lines
// are low. The step is counted exactly when its byte went out, and Return
// Home plans back exactly the steps that went out.
TEST_F(OwnMachineTest, AJogStepThatWentOutIsCountedWhateverFailsAfterIt) {
    SingleAxisJogWindow* jog = jogAtTopSpeed(QStringLiteral(".005"));   // 20 steps
    for (int write = 1; write <= 5; ++write) {
        SCOPED_TRACE(write);
        chooseMenu("HomeControl", "SetHome");
        ASSERT_TRUE(ms().Motion.HomeIsSet);
        FailingPort failing;
        failing.tickSource = &counter;
        failing.failAtWrite = 4 + 19 * 5 + write;   // the lines lowered first, 19 steps of 5 writes
        setPortIo(&failing);
        dialogs.shown.clear();
        press(jog->Command2);   // X1 Back
        setPortIo(&hooked);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("Run-time error '68'")));

        const int wentOut = failing.count(QStringLiteral("out"));
        EXPECT_EQ(wentOut, write == 1 ? 19 : 20);
        EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel),
                  QStringLiteral("X1, Y1 = %1, 000.00000   X2, Y2 = 000.00000, 000.00000")
                      .arg(write == 1 ? QStringLiteral("000.00475") : QStringLiteral("000.00500")));
        chooseMenu("HomeControl", "ReturnHome");
        EXPECT_EQ(ms().Plan.MovePlanLength, wentOut);
        press(returnHomeWindow()->asxToolbar1, 1);   // Done
        chooseMenu("HomeControl", "SetHome");        // cleared, to be set afresh
    }
}

// A Return Home of 100 Ticks at the top speed, the port giving out at each
// write of its 40th Tick in turn; the operator presses Return Home again
// and the rest goes out. Each Tick reaches the port once: the move ends at
// Home, as the readout says.
TEST_F(OwnMachineTest, AReplayResumedAfterAPortErrorSendsEachTickOnce) {
    SingleAxisJogWindow* jog = jogAtTopSpeed(QStringLiteral(".025"));   // 100 steps
    chooseMenu("HomeControl", "SetHome");
    for (int write = 1; write <= 5; ++write) {
        SCOPED_TRACE(write);
        press(jog->Command2);   // X1 Back
        ASSERT_EQ(ms().Motion.StepsFromHome.X1, 100);
        chooseMenu("HomeControl", "ReturnHome");
        ReturnHomeWindow* home = returnHomeWindow();
        ASSERT_EQ(ms().Plan.MovePlanLength, 100);

        FailingPort failing;
        failing.tickSource = &counter;
        failing.failAtWrite = 4 + 39 * 5 + write;   // the lines lowered first, 39 Ticks of 5 writes
        setPortIo(&failing);
        dialogs.shown.clear();
        press(home->Command1);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("Run-time error '68'")));
        hooked.calls.clear();
        setPortIo(&hooked);
        press(home->Command1);   // Return Home again: the rest
        EXPECT_TRUE(dialogs.messages().size() == 1) << dialogs.messages().join('|').toStdString();

        EXPECT_EQ(failing.count(QStringLiteral("out")) + outs(), 100);
        EXPECT_EQ(ms().Motion.StepsFromHome, AxisSteps{});
        EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel),
                  QStringLiteral("X1, Y1 = 000.00000, 000.00000   X2, Y2 = 000.00000, 000.00000"));
        press(home->asxToolbar1, 1);   // Done
    }
}

// The working set's datinfo.ct3 replaced with a record without washout
// fields during a wing cut with the wire hot, then the cut window opened
// again: the washout message, the cut ends after its step in progress as
// at a Stop, the wire goes off after its last step, and only then does the
// window hide.
TEST_F(OwnMachineTest, TheWingWindowNeverHidesUnderItsOwnCut) {
    startAt(100);
    counter.setStep(100'000);
    writeWingWorkingSet(20, 4);
    wingSpeed(QStringLiteral("10"));
    press(mainMenu()->Command8);
    WingCutWindow* cut = wingCutWindow();
    press(cut->asxToolbar1, 3);   // Hot Wire ON
    ASSERT_EQ(cut->asxToolbar1->ButtonCaption(3), kHotWireOn);
    hooked.calls.clear();
    hooked.hookAt = 5;
    hooked.hook = [&] {
        writeProgramFile(QStringLiteral("datinfo.ct3"), "\"a.dat\",\"b.dat\",2,2\r\n");
        EXPECT_TRUE(cut->isFormVisible()) << "hidden before its cut ended";
        press(mainMenu()->Command8);   // the cut window again
        EXPECT_TRUE(cut->isFormVisible()) << "hidden before its cut ended";
    };
    press(cut->asxToolbar1, 1);   // Begin Cut
    hooked.hook = nullptr;

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("Washout data not included")));
    EXPECT_EQ(outs(), 5) << "no step after the one in progress";
    QStringList order;
    for (const RecordingPort::Call& c : hooked.calls)
        if (c.op == QLatin1String("out") || c.port == 0x37A) order << c.op;
    EXPECT_EQ(order.last(), QStringLiteral("clr")) << "wire off (pin 1 active low) after the last step";
    EXPECT_EQ(order.count(QStringLiteral("clr")), 1);
    EXPECT_EQ(cut->asxToolbar1->ButtonCaption(3), kHotWireOff);
    EXPECT_FALSE(cut->isFormVisible());
    EXPECT_FALSE(cut->loopRunning());
}

// A cut line's count file removed after the check pass, during the line
// before it: that line is reported and sends nothing, and the run goes on
// with the speed line after it.
TEST_F(OwnMachineTest, ACountFileGoneAfterTheCheckEndsOnlyItsLine) {
    startAt(4000);
    writeProgramFile(QStringLiteral("set.ct1"), "3\r\n3\r\n");
    writeProgramFile(QStringLiteral("set.ct2"), "2\r\n");
    chooseMenu("mnuScripts", "CuttingScript");
    ScriptWindow* script = scriptWindow();
    for (const QString& line : {QStringLiteral("move,x1,back,.001"),
                                QStringLiteral("cut,") + programFile(QStringLiteral("set.ct1")),
                                QStringLiteral("speed,2")}) {
        type(script->Text3, line);
        press(script->Command7);   // Accept
    }
    hooked.calls.clear();
    hooked.hookAt = 1;
    hooked.hook = [] { QFile::remove(programFile(QStringLiteral("set.ct2"))); };
    press(script->asxToolbar1, 5);   // Run
    hooked.hook = nullptr;

    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Script error in line 2 CT2 file not found")});
    EXPECT_EQ(outs(), 4) << "the move line's steps only";
    EXPECT_EQ(script->Label6->text(), QStringLiteral("2")) << "the speed line ran";
    EXPECT_EQ(ms().Timing.MoveSpeed, Currency::fromInt(2));
}

}  // namespace
