#include "cutgen/foamgenerator.h"
#include "cutgen/winggenerator.h"
#include "cutrun/delaypointpicker.h"
#include "cutrun/wingcutwindow.h"
#include "cutrun/foamcutwindow.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "motion/commonaxisjogwindow.h"
#include "motion/continuousjogwindow.h"
#include "motion/movewindow.h"
#include "motion/singleaxisjogwindow.h"
#include "platform/asxtoolbar.h"
#include "platform/dxfreader.h"
#include "scripts/scriptwindow.h"
#include "shapes/concentric.h"
#include "shapes/foamsetupwindow.h"
#include "shapes/wingsetupwindow.h"
#include "shapes/left_taper.h"
#include "shell/mainmenu.h"
#include "shell/wiringtroubleshooter.h"
#include "tests/shell/cutcycle.h"
#include "tests/shell/operatorsteps.h"
#include "tests/support/operatorclick.h"
#include "tests/windows/screenshot.h"
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// The operator's main paths through the program, every step a mouse click
// on the control the operator would click (after checking it is shown at a
// usable size) or keys typed into the box the operator clicked.
namespace {

// 100 steps per inch, the hot wire on pin 1 (active low), no lead-in.
const QByteArray pathSettings =
    "0,#TRUE#,#FALSE#,\"0\",0,\"0\",\"0\",\"100\",\"300\",\"300\",\"Pin 2\",\"Pin 3\",\"Pin 4\","
    "\"Pin 5\",\"Pin 6\",\"Pin 7\",\"Pin 8\",\"Pin 9\",\"Pin 1\",\"378h\",#TRUE#,#FALSE#,1,0,0,"
    "0,0,\"0\"\r\n";
// Five points each: four segments.
const QByteArray firstProfile = "1 0\r\n.5 .06\r\n0 0\r\n.5 -.04\r\n1 0\r\n";
const QByteArray secondProfile = "1 0\r\n.5 .08\r\n0 0\r\n.5 -.02\r\n1 0\r\n";

const QString kPaused = QStringLiteral(" Cutting Process Paused \r Click OK to Continue");

class OperatorPathTest : public CutCycleTest {
protected:
    void SetUp() override {
        CutCycleTest::SetUp();
        hooked.tickSource = &counter;
        setPortIo(&hooked);
        writeProgramFile(QStringLiteral("settings.txt"), pathSettings);
        writeProgramFile(QStringLiteral("first.dat"), firstProfile);
        writeProgramFile(QStringLiteral("second.dat"), secondProfile);
        start();
    }

    // The picker opened from the generator's tool bar: "Select Delay Point"
    // from its tool menu, a click on the middle of the second segment of
    // the drawn profile, then Done, saving the list.
    void pickDelayPointAfterSegment2(AsxToolbar* generatorBar) {
        press(generatorBar, 5);
        DelayPointPicker* picker = delayPointPicker();
        ASSERT_TRUE(picker->isFormVisible());
        ASSERT_EQ(picker->DXFReader1->DxfEntities().Count(), 4);
        press(picker->asxToolbar1, 4);
        ASSERT_TRUE(picker->OpenPopMenu->isVisible());
        QTest::mouseClick(picker->OpenPopMenu, Qt::LeftButton, Qt::NoModifier,
                          picker->OpenPopMenu->actionGeometry(picker->SelectDelayPoint).center());
        const DxfEntity& line = picker->DXFReader1->DxfEntities().Item(2);
        const QPointF middle((line.X0 + line.x1) / 2, (line.Y0 + line.y1) / 2);
        const QPoint pixel = picker->DXFReader1->viewportTransform().map(middle).toPoint();
        ASSERT_TRUE(usableByOperator(picker->DXFReader1));
        ASSERT_TRUE(picker->DXFReader1->viewport()->rect().contains(pixel));
        QTest::mouseClick(picker->DXFReader1->viewport(), Qt::LeftButton, Qt::NoModifier, pixel);
        dialogs.answers = {Dialogs::Answer::Yes};
        press(picker->asxToolbar1, 7);
        ASSERT_EQ(ms().Delays.DelayPoints, (std::vector<int32_t>{0, 2}));
    }

    // The two profiles chosen in the file dialogs, a delay point picked, the
    // cut file generated and saved, the generator closed.
    void generate(QPushButton* firstButton, QPushButton* secondButton, AsxToolbar* bar) {
        dialogs.files = {path(QStringLiteral("first.dat")), path(QStringLiteral("second.dat"))};
        press(firstButton);
        press(secondButton);
        pickDelayPointAfterSegment2(bar);
        dialogs.files = {path(QStringLiteral("part.ct1"))};
        press(bar, 1);
        ASSERT_TRUE(dialogs.messages().isEmpty()) << shownMessages().toStdString();
        ASSERT_EQ(records(QStringLiteral("cut_cnt.ct2")).value(2, -1), 0);   // the delay point
        press(bar, 7);
    }

    // Begin Cut with the wire on; Pause clicked at the 3rd step and Stop at
    // the 6th, while the cut runs; then File > Exit, which takes the wire off.
    void cutPauseStopAndExit(AsxToolbar* bar) {
        press(bar, 3);   // hot wire on
        ASSERT_EQ(wireCalls(), QStringList{QStringLiteral("set 0")});
        counter.setStep(1000000);
        hooked.calls.clear();
        int reached = 0;
        hooked.hookAt = 3;
        hooked.hook = [&] {
            ++reached;
            if (reached == 1) {
                saveScreenshot(mainWindow(), QStringLiteral("cutting-") + bar->parentWidget()->objectName());
                press(bar, 4);   // Pause Cut
                hooked.hookAt = 6;
            } else {
                press(bar, 2);   // Stop
            }
        };
        press(bar, 1);   // Begin Cut
        EXPECT_EQ(reached, 2);
        EXPECT_EQ(dialogs.messages(), QStringList{kPaused});
        const QList<uint8_t> steps = hooked.outBytes();
        EXPECT_GE(steps.size(), 6);
        EXPECT_LT(steps.size(), records(QStringLiteral("cut.ct1")).size());   // stopped early
        hooked.hook = nullptr;
        // What the cut left on screen (read-outs, status panels) still reads.
        const QStringList faults = layoutFaults(mainWindow());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        chooseMenu("file", "exit");
        flushDeletes();
        EXPECT_FALSE(mainWindowLoaded());
        EXPECT_EQ(wireCalls().last(), QStringLiteral("clr 0"));
    }

    QStringList wireCalls() const {
        QStringList out;
        for (const RecordingPort::Call& c : hooked.calls)
            if (c.port == 0x37A) out << c.op + QLatin1Char(' ') + QString::number(c.value);
        return out;
    }

    HookedPort hooked;
};

TEST_F(OperatorPathTest, TaperedWingFromSetupToStoppedCut) {
    press(mainMenu()->Command3);
    WingSetupWindow* setup = wingSetupWindow();
    press(setup->asxToolbar1, 1);   // Tapered Wing
    press(setup->Option2);          // Left Wing Panel
    type(setup->Text1, QStringLiteral("10"));
    press(setup->Command7);         // tapered on both edges
    Left_taper* calc = left_taper();
    ASSERT_TRUE(calc->isFormVisible());
    type(calc->Text9, QStringLiteral("2"));
    type(calc->Text10, QStringLiteral("1"));
    type(calc->Text11, QStringLiteral(".5"));
    type(calc->Text1, QStringLiteral("10"));
    type(calc->Text14, QStringLiteral("10"));
    type(calc->Text3, QStringLiteral("0"));
    press(calc->asxToolbar1, 1);    // Calculate
    press(calc->asxToolbar1, 2);    // Done
    press(setup->Command1);         // Setup Complete
    EXPECT_FALSE(setup->isFormVisible());
    EXPECT_EQ(ms().Timing.CutSpeed, Currency::fromInt(10));

    press(mainMenu()->Command4);
    WingGenerator* gen = wingGenerator();
    EXPECT_EQ(gen->Text6->text(), setup->Text4->text());   // a left panel: tip at X1/Y1
    generate(gen->Command2, gen->Command3, gen->asxToolbar1);

    press(mainMenu()->Command8);
    ASSERT_TRUE(wingCutWindow()->isFormVisible());
    cutPauseStopAndExit(wingCutWindow()->asxToolbar1);
}

TEST_F(OperatorPathTest, ConstantChordWingFromSetupToStoppedCut) {
    press(mainMenu()->Command3);
    WingSetupWindow* setup = wingSetupWindow();
    press(setup->asxToolbar1, 2);   // Constant Cord Wing
    type(setup->Text10, QStringLiteral("8"));
    type(setup->Text11, QStringLiteral("10"));
    type(setup->Text12, QStringLiteral("2"));
    type(setup->Text13, QStringLiteral("2"));
    press(setup->Command2);         // Setup Complete
    EXPECT_EQ(ms().Timing.CutSpeed, Currency::fromInt(8));

    press(mainMenu()->Command4);
    WingGenerator* gen = wingGenerator();
    EXPECT_EQ(gen->Text6->text(), QStringLiteral("2"));
    generate(gen->Command2, gen->Command3, gen->asxToolbar1);

    press(mainMenu()->Command8);
    ASSERT_TRUE(wingCutWindow()->isFormVisible());
    cutPauseStopAndExit(wingCutWindow()->asxToolbar1);
}

TEST_F(OperatorPathTest, ConcentricFoamFromSetupToStoppedCut) {
    press(mainMenu()->Command5);
    FoamSetupWindow* setup = foamSetupWindow();
    press(setup->asxToolbar1, 1);   // Concentric Cut
    Concentric* calc = concentric();
    ASSERT_TRUE(calc->isFormVisible());
    type(calc->Text9, QStringLiteral("1.5"));
    type(calc->Text10, QStringLiteral("1"));
    type(calc->Text11, QStringLiteral(".25"));
    type(calc->Text1, QStringLiteral("10"));
    type(calc->Text14, QStringLiteral("12"));
    type(calc->Text3, QStringLiteral("1"));
    press(calc->asxToolbar1, 1);
    press(calc->asxToolbar1, 2);
    type(setup->Text10, QStringLiteral("8"));
    press(setup->Command2);
    EXPECT_EQ(ms().Timing.CutSpeed, Currency::fromInt(8));

    press(mainMenu()->Command6);
    FoamGenerator* gen = foamGenerator();
    EXPECT_EQ(gen->Text6->text(), setup->Text2->text());
    generate(gen->Command2, gen->Command3, gen->asxToolbar1);

    press(mainMenu()->Command7);
    ASSERT_TRUE(foamCutWindow()->isFormVisible());
    cutPauseStopAndExit(foamCutWindow()->asxToolbar1);
}

TEST_F(OperatorPathTest, JogSetHomeAndReturnHome) {
    const QString atHome = QStringLiteral("X1, Y1 = 000.00000, 000.00000   X2, Y2 = 000.00000, 000.00000");
    chooseMenu("HomeControl", "SetHome");
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel), atHome);
    EXPECT_TRUE(mainWindow()->isSetHomeChecked());

    press(mainMenu()->Command2);       // Single Axis Control
    SingleAxisJogWindow* jog = singleAxisJogWindow();
    type(jog->Text1, QStringLiteral(".25"));
    press(jog->Command2);           // X1 Back
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel),
              QStringLiteral("X1, Y1 = 000.25000, 000.00000   X2, Y2 = 000.00000, 000.00000"));
    EXPECT_EQ(hooked.outBytes().size(), 25);   // .25 in at 100 steps per inch

    chooseMenu("HomeControl", "ReturnHome");
    ASSERT_TRUE(returnHomeWindow()->isFormVisible());
    hooked.calls.clear();
    press(returnHomeWindow()->Command1);
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel), atHome);
    EXPECT_EQ(hooked.outBytes().size(), 25);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << shownMessages().toStdString();
}

// A Stop clicked while the towers run acts after the step in progress; Done
// puts the window away.
TEST_F(OperatorPathTest, JogWindowsStopFromTheirOwnControls) {
    chooseMenu("HomeControl", "SetHome");

    press(mainMenu()->Command10);      // Common Axis Control
    CommonAxisJogWindow* common = commonAxisJogWindow();
    ASSERT_TRUE(common->isFormVisible());
    type(common->Text2, QStringLiteral(".1"));
    hooked.calls.clear();
    press(common->Command4);           // Y Up, both towers
    EXPECT_EQ(hooked.outBytes().size(), 10);
    type(common->Text2, QStringLiteral("1"));
    hooked.calls.clear();
    hooked.hookAt = 3;
    hooked.hook = [&] { press(common->asxToolbar1, 1); };   // Stop
    press(common->Command5);           // Y Down
    EXPECT_EQ(hooked.outBytes().size(), 3);
    hooked.hook = nullptr;
    press(common->asxToolbar1, 2);     // Done
    EXPECT_FALSE(common->isFormVisible());

    press(mainMenu()->Command13);      // Manual Control
    ContinuousJogWindow* manual = continuousJogWindow();
    ASSERT_TRUE(manual->isFormVisible());
    hooked.calls.clear();
    hooked.hookAt = 5;
    hooked.hook = [&] { press(manual->Command5); };   // the Stop under X Axis Forward
    press(manual->Command1);
    EXPECT_EQ(hooked.outBytes().size(), 5);
    hooked.hook = nullptr;
    press(manual->asxToolbar1, 1);     // Done
    EXPECT_FALSE(manual->isFormVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << shownMessages().toStdString();
}

// A script line typed and accepted, run from the tool bar and stopped from
// it while the towers move.
TEST_F(OperatorPathTest, ScriptTypedRunAndStopped) {
    chooseMenu("HomeControl", "SetHome");
    chooseMenu("mnuScripts", "CuttingScript");
    ScriptWindow* script = scriptWindow();
    ASSERT_TRUE(script->isFormVisible());
    type(script->Text3, QStringLiteral("move,x,back,1"));
    press(script->Command7);           // Accept
    ASSERT_EQ(script->List1->count(), 1);

    hooked.calls.clear();
    hooked.hookAt = 4;
    hooked.hook = [&] { press(script->asxToolbar1, 6); };   // Stop
    press(script->asxToolbar1, 5);     // Run
    EXPECT_EQ(hooked.outBytes().size(), 4);
    EXPECT_FALSE(script->isRunning());
    hooked.hook = nullptr;
    press(script->asxToolbar1, 8);     // Done
    EXPECT_FALSE(script->isFormVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << shownMessages().toStdString();
}

// The port test pulses until Stop is clicked; a second test, stopped by the
// window's close box, unloads the window once its loop has let go of it.
TEST_F(OperatorPathTest, PortTestStoppedByItsButtonAndByTheCloseBox) {
    chooseMenu("help", "OpenMonitor");
    WiringTroubleshooter* test = wiringTroubleshooter();
    ASSERT_TRUE(test->isFormVisible());
    hooked.calls.clear();
    hooked.hookAt = 3;
    hooked.hook = [&] { press(test->Command9); };   // Stop
    press(test->Command5);             // X Forward
    EXPECT_EQ(hooked.outBytes().size(), 3);
    EXPECT_FALSE(test->isTesting());
    ASSERT_TRUE(test->isFormVisible());

    const QPointer<WiringTroubleshooter> alive(test);
    hooked.calls.clear();
    hooked.hookAt = 2;
    hooked.hook = [&] { test->close(); };   // what the window manager's close box sends
    press(test->Command6);             // Y Up
    hooked.hook = nullptr;
    EXPECT_EQ(hooked.outBytes().size(), 2);
    flushDeletes();
    EXPECT_TRUE(alive.isNull());
    EXPECT_FALSE(wiringTroubleshooterLoaded());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << shownMessages().toStdString();
}

}  // namespace
