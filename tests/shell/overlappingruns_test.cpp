#include "cutgen/foamgenerator.h"
#include "cutgen/winggenerator.h"
#include "cutrun/foamcutwindow.h"
#include "machine/exclusivework.h"
#include "machine/setupwindow.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "motion/singleaxisjogwindow.h"
#include "motion/continuousjogwindow.h"
#include "motion/movewindow.h"
#include "platform/asxtoolbar.h"
#include "platform/portio.h"
#include "scripts/scriptwindow.h"
#include "machine/windowregistry.h"
#include "shell/mainmenu.h"
#include "shell/wiringtroubleshooter.h"
#include "tests/shell/cutcycle.h"
#include "tests/support/operatorclick.h"
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

// 4000 steps per inch, the default pins, no lead-in, no hot wire.
const QByteArray settings =
    "0,#TRUE#,#FALSE#,\"0\",0,\"0\",\"0\",\"4000\",\"300\",\"300\",\"Pin 2\",\"Pin 3\",\"Pin 4\","
    "\"Pin 5\",\"Pin 6\",\"Pin 7\",\"Pin 8\",\"Pin 9\",\"Not Used\",\"378h\",#TRUE#,#FALSE#,1,0,0,"
    "0,0,\"0\"\r\n";

// Five segments each, small enough to generate at once.
const QByteArray foamLeft = "1 0\r\n.7 .1\r\n.3 .1\r\n0 0\r\n.3 -.1\r\n1 0\r\n";
const QByteArray foamRight = "1 0\r\n.6 .12\r\n.2 .1\r\n0 0\r\n.4 -.1\r\n1 0\r\n";
const QByteArray wingLeft = "1 0\r\n.5 .05\r\n0 0\r\n.5 -.05\r\n1 0\r\n";

const QString atHome = QStringLiteral("X1, Y1 = 000.00000, 000.00000   X2, Y2 = 000.00000, 000.00000");

QString refusal(const char* command, WorkKind kind, const QString& where) {
    return ExclusiveWork::refusalText(QString::fromLatin1(command), kind, where);
}

class OverlappingRunsTest : public CutCycleTest {
protected:
    void SetUp() override {
        CutCycleTest::SetUp();
        writeProgramFile(QStringLiteral("settings.txt"), settings);
        writeProgramFile(QStringLiteral("left.cor"), foamLeft);
        writeProgramFile(QStringLiteral("right.cor"), foamRight);
        writeProgramFile(QStringLiteral("wing.cor"), wingLeft);
        start();
        hooked.tickSource = &counter;
        setPortIo(&hooked);
    }

    // Runs `action` in the first pass of window events that a running loop
    // lets through, as an operator's click arriving then would.
    static void duringRun(std::function<void()> action) { QTimer::singleShot(0, qApp, std::move(action)); }

    // A generator window opened by its main-menu button, both profiles and
    // chords typed in.
    template <class Window>
    Window* generator(QPushButton* opener, Window* (*window)(), const char* left, const char* right) {
        EXPECT_TRUE(clickAsOperator(opener));
        Window* gen = window();
        gen->Text1->setText(path(QString::fromLatin1(left)));
        gen->Text2->setText(path(QString::fromLatin1(right)));
        gen->Text6->setText(QStringLiteral("1"));
        gen->Text7->setText(QStringLiteral("1"));
        return gen;
    }
    WingGenerator* openWingGenerator() { return generator(mainMenu()->Command4, &wingGenerator, "wing.cor", "wing.cor"); }
    FoamGenerator* openFoamGenerator() { return generator(mainMenu()->Command6, &foamGenerator, "left.cor", "right.cor"); }
    // The foam cut of the two shapes, generated and saved.
    void generateFoamCut() {
        FoamGenerator* gen = openFoamGenerator();
        dialogs.files = {path(QStringLiteral("foam.ct1"))};
        ASSERT_TRUE(clickAsOperator(gen->asxToolbar1->buttonWidget(1)));
        ASSERT_TRUE(dialogs.messages().isEmpty()) << shownMessages().toStdString();
        gen->asxToolbar1_ButtonClick(7);
    }
    // Single Axis Control, opened from the main menu, jogging X1 by `travel`.
    SingleAxisJogWindow* singleAxisJog(const char* travel) {
        EXPECT_TRUE(clickAsOperator(mainMenu()->Command2));
        SingleAxisJogWindow* jog = singleAxisJogWindow();
        jog->Text1->setText(QString::fromLatin1(travel));
        return jog;
    }
    static ::testing::AssertionResult clickCutButton(FoamCutWindow* cut, int index) {
        return clickAsOperator(cut->asxToolbar1->buttonWidget(index));
    }
    int dialogsOf(const char* kind) const {
        int n = 0;
        for (const auto& s : dialogs.shown) n += s.kind == QLatin1String(kind);
        return n;
    }

    HookedPort hooked;
};

// A second generation, a load or a save of the working set, a cut and a
// script's run asked for from the events of a generation would each work on
// a half-made set: all are refused with a message, and the generation ends
// with its own cut alone.
TEST_F(OverlappingRunsTest, DuringAGenerationEveryCommandOnTheWorkingSetIsRefused) {
    FoamGenerator* foam = openFoamGenerator();
    WingGenerator* wing = openWingGenerator();
    const QString wingTitle = wing->windowTitle();
    clickAsOperator(mainMenu()->Command7);
    FoamCutWindow* cut = foamCutWindow();
    click(QStringLiteral("CuttingScript"));
    ScriptWindow* script = scriptWindow();
    script->List1->addItem(QStringLiteral("move,x,back,.01"));

    dialogs.files = {path(QStringLiteral("wing.ct1"))};
    const qsizetype before = dialogs.messages().size();
    QStringList whileRunning;
    duringRun([&] {
        ASSERT_TRUE(wing->isGenerating());
        EXPECT_TRUE(clickAsOperator(foam->asxToolbar1->buttonWidget(1)));
        click(QStringLiteral("LoadCutFile"));   // the cut window hid the tool bar
        click(QStringLiteral("SaveCutFile"));
        EXPECT_TRUE(clickCutButton(cut, 1));
        EXPECT_TRUE(clickAsOperator(script->asxToolbar1->buttonWidget(5)));
        whileRunning = dialogs.messages().mid(before);
    });
    ASSERT_TRUE(clickAsOperator(wing->asxToolbar1->buttonWidget(1)));

    const WorkKind g = WorkKind::Generation;
    EXPECT_EQ(whileRunning.join(QLatin1Char('|')).toStdString(),
              QStringList({refusal("Generate", g, wingTitle), refusal("Load a Cut File", g, wingTitle),
                           refusal("Save a Cut File", g, wingTitle), refusal("Begin Cut", g, wingTitle),
                           refusal("Run", g, wingTitle)})
                  .join(QLatin1Char('|'))
                  .toStdString());
    EXPECT_EQ(dialogsOf("open"), 0);
    EXPECT_EQ(dialogsOf("save"), 1) << "the wing generation's own save alone";
    EXPECT_TRUE(dataBytes(&hooked).isEmpty()) << "nothing was cut or moved";
    // The wing cut alone: four segments, saved as it was made.
    EXPECT_EQ(records(QStringLiteral("cut_cnt.ct2")).size(), 4);
    EXPECT_EQ(readProgramFile(QStringLiteral("wing.ct1")), readProgramFile(QStringLiteral("cut.ct1")));
    EXPECT_EQ(readProgramFile(QStringLiteral("wing.ct2")), readProgramFile(QStringLiteral("cut_cnt.ct2")));
    EXPECT_FALSE(ExclusiveWork::anyRunning());
}

// While a cut runs, the generators, the planned moves and the jogs are
// refused and name the cut; Stop still ends it.
TEST_F(OverlappingRunsTest, DuringACutMovesJogsAndGenerationAreRefusedAndStopStillActs) {
    generateFoamCut();
    click(QStringLiteral("SetHome"));
    clickAsOperator(mainMenu()->Command7);
    FoamCutWindow* cut = foamCutWindow();
    SingleAxisJogWindow* jog = singleAxisJog(".01");
    FoamGenerator* foam = foamGenerator();
    hooked.hookAt = 3;
    const qsizetype before = dialogs.messages().size();
    QStringList whileRunning;
    int outsAtStop = 0;
    hooked.hook = [&] {
        click(QStringLiteral("ReturnHome"));
        EXPECT_TRUE(clickAsOperator(jog->Command2));
        foam->asxToolbar1_ButtonClick(1);
        whileRunning = dialogs.messages().mid(before);
        outsAtStop = hooked.count(QStringLiteral("out"));
        cut->asxToolbar1_ButtonClick(2);   // Stop
    };
    ASSERT_TRUE(clickCutButton(cut, 1));
    const QString where = cut->windowTitle();
    EXPECT_EQ(whileRunning.join(QLatin1Char('|')).toStdString(),
              QStringList({refusal("Return to Home Position", WorkKind::Cut, where),
                           refusal("A jog", WorkKind::Cut, where), refusal("Generate", WorkKind::Cut, where)})
                  .join(QLatin1Char('|'))
                  .toStdString());
    EXPECT_EQ(hooked.count(QStringLiteral("out")), outsAtStop) << "the cut stopped at its next check";
    EXPECT_FALSE(returnHomeWindowLoaded()) << "no move was planned";
}

// A plan is tied to the position it was planned from: a jog between the
// plan and its replay makes it stale, and the replay is refused.
TEST_F(OverlappingRunsTest, AMovePlannedBeforeAJogIsRefusedAfterIt) {
    click(QStringLiteral("SetHome"));
    SingleAxisJogWindow* jog = singleAxisJog(".125");
    ASSERT_TRUE(clickAsOperator(jog->Command2));   // X1 Back
    click(QStringLiteral("ReturnHome"));
    ASSERT_EQ(ms().Plan.MovePlanLength, 500);
    ASSERT_TRUE(clickAsOperator(jog->Command2));   // a further .125 in
    const int outs = hooked.count(QStringLiteral("out"));

    ASSERT_TRUE(clickAsOperator(returnHomeWindow()->Command1));
    EXPECT_EQ(dialogs.messages(),
              QStringList{MoveWindow::movedSincePlanText(QStringLiteral("Return to Home Position"))});
    EXPECT_EQ(hooked.count(QStringLiteral("out")), outs) << "the stale plan sent nothing";
    EXPECT_EQ(ms().Motion.StepsFromHome.X1, 1000);
}

// Return Home asked for again during its own replay is refused, so the
// replay ends at Home and a second start finds no plan to send.
TEST_F(OverlappingRunsTest, ReturnHomeAskedDuringItsOwnReplayIsRefusedAndTheMoveEndsAtHome) {
    click(QStringLiteral("SetHome"));
    SingleAxisJogWindow* jog = singleAxisJog(".125");
    ASSERT_TRUE(clickAsOperator(jog->Command2));
    click(QStringLiteral("ReturnHome"));
    ReturnHomeWindow* home = returnHomeWindow();
    hooked.hookAt = hooked.count(QStringLiteral("out")) + 200;
    hooked.hook = [&] { click(QStringLiteral("ReturnHome")); };
    ASSERT_TRUE(clickAsOperator(home->Command1));
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel), atHome);
    EXPECT_EQ(dialogs.messages(), QStringList{refusal("Return to Home Position", WorkKind::PlannedMove,
                                                      home->windowTitle())});

    const int outs = hooked.count(QStringLiteral("out"));
    ASSERT_TRUE(clickAsOperator(home->Command1));
    EXPECT_EQ(hooked.count(QStringLiteral("out")), outs);
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel), atHome) << "not past Home";
}

// File -> Exit from the events of a running loop: the loop ends at its
// next check, the wire goes off, and no window is deleted while a handler
// that uses it (the loop's own, the clicked button's) is still running.
TEST_F(OverlappingRunsTest, ExitDuringACutSwitchesTheWireOffAndFreesTheWindowOnlyAfterItsHandler) {
    generateFoamCut();
    setupWindow()->enable->setCurrentText(QStringLiteral("Pin 1"));
    setupWindow()->asxToolbar1_ButtonClick(2);
    clickAsOperator(mainMenu()->Command7);
    FoamCutWindow* cut = foamCutWindow();
    ASSERT_TRUE(clickCutButton(cut, 3));
    ASSERT_EQ(wireCalls(&hooked), QStringList{QStringLiteral("set 0")});

    const QPointer<FoamCutWindow> window(cut);
    const QPointer<QWidget> button(cut->asxToolbar1->buttonWidget(1));
    int outsAtExit = 0;
    hooked.hookAt = hooked.count(QStringLiteral("out")) + 5;
    hooked.hook = [&] {
        click(QStringLiteral("exit"));
        outsAtExit = hooked.count(QStringLiteral("out"));
        EXPECT_TRUE(window) << "deleted under the cut's own handler";
        EXPECT_TRUE(button) << "deleted under the clicked button's handler";
        EXPECT_EQ(wireCalls(&hooked).last(), QStringLiteral("clr 0")) << "the wire goes off first";
    };
    ASSERT_TRUE(clickCutButton(cut, 1));
    EXPECT_EQ(hooked.count(QStringLiteral("out")), outsAtExit) << "the cut ended at its next check";
    flushDeletes();
    EXPECT_FALSE(window);
    EXPECT_EQ(existingMainWindow(), nullptr);
}

// The same for the program's other step loops, each started by its button.
TEST_F(OverlappingRunsTest, ExitDuringAJogAMoveAPortTestOrAScriptEndsItAndFreesNoWindowInUse) {
    struct Case {
        const char* what;
        std::function<QWidget*()> open;   // shows the window, answers the button that starts the loop
    };
    const std::vector<Case> cases{
        {"continuous jog",
         [] {
             EXPECT_TRUE(clickAsOperator(mainMenu()->Command13));
             return static_cast<QWidget*>(continuousJogWindow()->Command1);
         }},
        {"planned move",
         [this] {
             click(QStringLiteral("SetHome"));
             ms().Motion.StepsFromHome.X1 = ms().Values.StepsPerInch;
             click(QStringLiteral("ReturnHome"));
             return static_cast<QWidget*>(returnHomeWindow()->Command1);
         }},
        {"port test",
         [this] {
             click(QStringLiteral("OpenMonitor"));
             return static_cast<QWidget*>(wiringTroubleshooter()->Command5);
         }},
        {"script",
         [this] {
             click(QStringLiteral("CuttingScript"));
             scriptWindow()->List1->addItem(QStringLiteral("move,x,back,1"));
             return scriptWindow()->asxToolbar1->buttonWidget(5);   // Run
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!existingMainWindow()) start();
        QWidget* starter = c.open();
        const QPointer<QWidget> window(starter->window());
        const QPointer<QWidget> pressed(starter);
        hooked.calls.clear();
        hooked.hookAt = 3;
        int outsAtExit = -1;
        hooked.hook = [&] {
            click(QStringLiteral("exit"));
            outsAtExit = hooked.count(QStringLiteral("out"));
            EXPECT_TRUE(pressed) << "deleted under its own handler";
        };
        ASSERT_TRUE(clickAsOperator(starter));
        EXPECT_GE(outsAtExit, 0) << "the loop never ran";
        EXPECT_EQ(hooked.count(QStringLiteral("out")), outsAtExit) << "the loop ended at its next check";
        EXPECT_FALSE(ExclusiveWork::anyRunning());
        flushDeletes();
        EXPECT_FALSE(pressed);
        EXPECT_EQ(existingMainWindow(), nullptr);
        hooked.hook = nullptr;
    }
}

// The loops that let events run without stepping: the generation's segment
// loop and the picker's profile drawing.
TEST_F(OverlappingRunsTest, ExitDuringAGenerationOrThePickersDrawingEndsItAndFreesNoWindowInUse) {
    struct Case {
        const char* what;
        std::function<QWidget*()> open;   // shows the window, answers the button that starts the loop
    };
    const std::vector<Case> cases{
        {"generation", [this] { return openFoamGenerator()->asxToolbar1->buttonWidget(1); }},
        {"picker drawing",
         [this] {
             // Add Delay Points shows the picker, whose activation draws the
             // left profile inside the button's handler.
             FoamGenerator* gen = openFoamGenerator();
             dialogs.files = {path(QStringLiteral("left.cor")), path(QStringLiteral("right.cor"))};
             EXPECT_TRUE(clickAsOperator(gen->Command2));
             EXPECT_TRUE(clickAsOperator(gen->Command3));
             return gen->asxToolbar1->buttonWidget(5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!existingMainWindow()) start();
        const QList<QByteArray> before = workingSet();
        QWidget* starter = c.open();
        const QPointer<QWidget> pressed(starter);
        bool ran = false;
        duringRun([&] {
            ran = insideHandler();   // inside the loop, not after it
            click(QStringLiteral("exit"));
            EXPECT_TRUE(pressed) << "deleted under its own handler";
        });
        ASSERT_TRUE(clickAsOperator(starter));
        EXPECT_TRUE(ran);
        EXPECT_EQ(workingSet(), before) << "a generation ended half way is put back";
        flushDeletes();
        EXPECT_FALSE(pressed);
        EXPECT_EQ(existingMainWindow(), nullptr);
    }
}

}  // namespace
