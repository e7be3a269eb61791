#include "cutgen/winggenerator.h"
#include "cutrun/foamcutwindow.h"
#include "cutrun/wingcutwindow.h"
#include "tests/windows/operatorpath.h"

// The operator's main paths through the program.
namespace {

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
    constantChordWingCutFile();
    press(mainMenu()->Command8);
    ASSERT_TRUE(wingCutWindow()->isFormVisible());
    cutPauseStopAndExit(wingCutWindow()->asxToolbar1);
}

// "Percent Complete" follows the Ticks of the set as they go out, reads
// 100 at the end, and goes back to 0 at Stop and when the window closes
// during a cut.
TEST_F(OperatorPathTest, PercentCompleteFollowsTheCut) {
    constantChordWingCutFile();
    press(mainMenu()->Command8);
    WingCutWindow* cut = wingCutWindow();
    ASSERT_TRUE(cut->isFormVisible());
    int ticks = 0;
    for (int count : records(QStringLiteral("cut_cnt.ct2"))) ticks = std::max(ticks, count);
    ASSERT_GT(ticks, 4);
    counter.setStep(1000000);

    // Read as each step goes out, before the run counts it.
    QStringList shown;
    hooked.calls.clear();
    hooked.hookAt = 1;
    hooked.hook = [&] {
        shown << cut->Label5->text();
        ++hooked.hookAt;
    };
    press(cut->asxToolbar1, 1);   // Begin Cut
    hooked.hook = nullptr;
    ASSERT_EQ(shown.size(), ticks);   // no lead-in or lead-out set up
    for (int sent = 0; sent < ticks; ++sent)
        EXPECT_EQ(shown[sent], QString::number(sent * 100 / ticks)) << "step " << sent + 1;
    EXPECT_EQ(cut->Label5->text(), QStringLiteral("100"));
    press(cut->asxToolbar1, 2);   // Stop, after the cut
    EXPECT_EQ(cut->Label5->text(), QStringLiteral("0"));

    // Stopped half-way: back to 0, and it stays there.
    hooked.calls.clear();
    hooked.hookAt = ticks / 2;
    hooked.hook = [&] {
        EXPECT_NE(cut->Label5->text(), QStringLiteral("0"));
        press(cut->asxToolbar1, 2);
    };
    press(cut->asxToolbar1, 1);
    EXPECT_EQ(cut->Label5->text(), QStringLiteral("0"));

    // Closed half-way with the close box.
    const QPointer<WingCutWindow> alive(cut);
    QString atClose;
    hooked.calls.clear();
    hooked.hook = [&] {
        cut->close();
        atClose = cut->Label5->text();
    };
    press(cut->asxToolbar1, 1);
    hooked.hook = nullptr;
    EXPECT_EQ(atClose, QStringLiteral("0"));
    flushDeletes();
    EXPECT_TRUE(alive.isNull());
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
    EXPECT_FALSE(script->loopRunning());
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
    EXPECT_FALSE(test->loopRunning());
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
