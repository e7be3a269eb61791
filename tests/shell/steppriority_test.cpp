#include "cutgen/winggenerator.h"
#include "cutrun/cutspeedslider.h"
#include "cutrun/foamcutwindow.h"
#include "cutrun/wingcutwindow.h"
#include "motion/commonaxisjogwindow.h"
#include "motion/continuousjogwindow.h"
#include "motion/movewindow.h"
#include "motion/singleaxisjogwindow.h"
#include "platform/asxtoolbar.h"
#include "platform/processpriority.h"
#include "platform/timerperiod.h"
#include "scripts/scriptwindow.h"
#include "shell/aboutwindow.h"
#include "shell/mainmenu.h"
#include "tests/shell/cutcycle.h"
#include "tests/shell/operatorsteps.h"
#include "tests/support/operatorclick.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

// The step loops' priority as the operator meets it: raised while a window
// that steps the motors is active and while a step loop runs, given back by
// Done and by leaving the window when no loop runs, never passed on to the
// programs the operator starts or to threads that outlive the raise.
namespace {

// 100 steps per inch, the default pins, no lead-in, no hot wire.
const QByteArray settings =
    "0,#TRUE#,#FALSE#,\"0\",0,\"0\",\"0\",\"100\",\"300\",\"300\",\"Pin 2\",\"Pin 3\",\"Pin 4\","
    "\"Pin 5\",\"Pin 6\",\"Pin 7\",\"Pin 8\",\"Pin 9\",\"Not Used\",\"378h\",#TRUE#,#FALSE#,1,0,0,"
    "0,0,\"0\"\r\n";

class StepPriorityTest : public CutCycleTest {
protected:
    void SetUp() override {
        CutCycleTest::SetUp();
        writeProgramFile(QStringLiteral("settings.txt"), settings);
        writeWingWorkingSet(60, 2);
        priority.lowestPermitted = -20;   // root, or a user given the nice limit
        start();
        hooked.tickSource = &counter;
        setPortIo(&hooked);
    }

    // A run started by `begin`, the operator clicking into the wing
    // generator's chord box at the 10th step; the priority and the active
    // window seen at the 40th.
    struct SeenDuringRun {
        int nice = 99;
        QWidget* active = nullptr;
        int steps = 0;
    };
    SeenDuringRun runWithAClickElsewhere(const std::function<void()>& begin, QWidget* stepping) {
        WingGenerator* other = wingGenerator();
        SeenDuringRun seen;
        hooked.calls.clear();
        hooked.hookAt = 10;
        hooked.hook = [&] {
            if (hooked.hookAt == 10) {
                press(other->Text6);
                hooked.hookAt = 40;
                return;
            }
            seen.nice = priority.nice;
            seen.active = mainWindow()->activeChild();
            // A loop without an end of its own is stopped, and the operator
            // goes back to the other window.
            if (QWidget* stop = stoppers.value(stepping)) {
                press(stop);
                press(other->Text6);
            }
            hooked.hook = nullptr;
        };
        begin();
        seen.steps = hooked.count(QStringLiteral("out"));
        return seen;
    }
    // The control that stops each run, for the runs that go on until stopped.
    QMap<QWidget*, QWidget*> stoppers;

    HookedPort hooked;
};

TEST_F(StepPriorityTest, ARunKeepsTheRaiseWhileTheOperatorWorksInAnotherWindow) {
    press(mainMenu()->Command4);   // the window the operator clicks into
    // The Home Position set and X1 moved out by a jog, so Return Home has a
    // move to make.
    click(QStringLiteral("SetHome"));
    press(mainMenu()->Command2);
    SingleAxisJogWindow* single = singleAxisJogWindow();
    single->Text1->setText(QStringLiteral("1"));
    press(single->Command2);

    struct Case {
        const char* what;
        std::function<QWidget*()> open;   // the stepping window, shown and active
        std::function<void(QWidget*)> begin;
        int steps;
    };
    const Case cases[] = {
        {"return home",
         [&] {
             click(QStringLiteral("ReturnHome"));
             return static_cast<QWidget*>(returnHomeWindow());
         },
         [&](QWidget*) { press(returnHomeWindow()->Command1); }, 100},
        {"single axis jog",
         [&] { press(mainMenu()->Command2); return static_cast<QWidget*>(singleAxisJogWindow()); },
         [&](QWidget*) { press(singleAxisJogWindow()->Command3); }, 100},
        {"common axis jog",
         [&] {
             press(mainMenu()->Command10);
             commonAxisJogWindow()->Text1->setText(QStringLiteral(".5"));
             return static_cast<QWidget*>(commonAxisJogWindow());
         },
         [&](QWidget*) { press(commonAxisJogWindow()->Command2); }, 50},
        {"continuous jog",
         [&] {
             press(mainMenu()->Command13);
             stoppers[continuousJogWindow()] = continuousJogWindow()->Command5;
             return static_cast<QWidget*>(continuousJogWindow());
         },
         [&](QWidget*) { press(continuousJogWindow()->Command2); }, 40},
        {"script",
         [&] {
             click(QStringLiteral("CuttingScript"));
             scriptWindow()->List1->clear();
             scriptWindow()->List1->addItem(QStringLiteral("move,x,back,.6"));
             return static_cast<QWidget*>(scriptWindow());
         },
         [&](QWidget*) { press(scriptWindow()->asxToolbar1, 5); }, 60},
        {"wing cut",
         [&] {
             press(mainMenu()->Command8);
             return static_cast<QWidget*>(wingCutWindow());
         },
         [&](QWidget*) { press(wingCutWindow()->asxToolbar1, 1); }, 60},
    };
    for (const Case& c : cases) {
        QWidget* stepping = c.open();
        ASSERT_EQ(mainWindow()->activeChild(), stepping) << c.what;
        ASSERT_EQ(priority.nice, -20) << c.what;
        const SeenDuringRun seen = runWithAClickElsewhere([&] { c.begin(stepping); }, stepping);
        EXPECT_EQ(seen.steps, c.steps) << c.what;
        EXPECT_EQ(seen.active, wingGenerator()) << c.what;
        EXPECT_EQ(seen.nice, -20) << c.what << ": the run's remaining steps at the raised priority";
        // The run over and another window active: nothing holds the raise.
        EXPECT_EQ(mainWindow()->activeChild(), wingGenerator()) << c.what;
        EXPECT_EQ(priority.nice, 0) << c.what;
        EXPECT_EQ(timerPeriodDepth(), 0) << c.what;
    }
}

TEST_F(StepPriorityTest, DoneGivesTheRaiseBackAndTheNextOpeningTakesItAgain) {
    click(QStringLiteral("SetHome"));
    struct Case {
        const char* what;
        std::function<void()> open;
        std::function<StepLoopWindow*()> window;
        int done;   // the Done button of its tool bar
    };
    const Case cases[] = {
        {"single axis", [] { press(mainMenu()->Command2); }, [] { return singleAxisJogWindow(); }, 2},
        {"common axis", [] { press(mainMenu()->Command10); }, [] { return commonAxisJogWindow(); }, 2},
        {"manual control", [] { press(mainMenu()->Command13); }, [] { return continuousJogWindow(); }, 1},
        {"return home", [this] { click(QStringLiteral("ReturnHome")); }, [] { return returnHomeWindow(); }, 1},
        {"script", [this] { click(QStringLiteral("CuttingScript")); }, [] { return scriptWindow(); }, 8},
    };
    for (const Case& c : cases) {
        for (int round = 1; round <= 2; ++round) {
            c.open();
            StepLoopWindow* w = c.window();
            ASSERT_TRUE(w->isFormVisible()) << c.what;
            EXPECT_EQ(priority.nice, -20) << c.what << " opened, round " << round;
            press(w->findChild<AsxToolbar*>(QStringLiteral("asxToolbar1")), c.done);
            EXPECT_FALSE(w->isFormVisible()) << c.what;
            EXPECT_EQ(priority.nice, 0) << c.what << " after Done, round " << round;
            EXPECT_EQ(timerPeriodDepth(), 0) << c.what;
        }
    }
}

TEST_F(StepPriorityTest, ProgramsStartAtThePriorityTheProgramStartedWith) {
    writeProgramFile(QStringLiteral("wirebench-links.ini"), "[General]\r\nwebsite=https://example.com/\r\n");
    store.values[QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO|PATH")] = QStringLiteral("/opt/msinfo");
    press(mainMenu()->Command2);
    SingleAxisJogWindow* jog = singleAxisJogWindow();
    ASSERT_EQ(priority.nice, -20);
    // From the menus, the stepping window still active.
    click(QStringLiteral("ViewPort"));
    click(QStringLiteral("OpenWebsite"));
    click(QStringLiteral("OpenSupport"));
    EXPECT_EQ(priority.nice, -20);

    // From windows the operator clicks into while a jog runs: the main
    // menu's web buttons and About's System Info.
    jog->Text1->setText(QStringLiteral("1"));
    QString aboutDuringRun;
    int niceAfterStarts = 99;
    hooked.hookAt = 10;
    hooked.hook = [&] {
        press(mainMenu()->Command9);
        press(mainMenu()->Command12);
        click(QStringLiteral("OpenAbout"));
        aboutDuringRun = aboutWindow()->lblPriority->text();
        press(aboutWindow()->cmdSysInfo);
        niceAfterStarts = priority.nice;
        hooked.hook = nullptr;
    };
    press(jog->Command2);
    EXPECT_EQ(hooked.count(QStringLiteral("out")), 100);
    EXPECT_EQ(shell.started.size(), 2);
    EXPECT_EQ(shell.opened.size(), 4);
    EXPECT_EQ(shell.niceAtStart, QList<int>(6, 0)) << "every program at the priority the program started with";
    EXPECT_EQ(niceAfterStarts, -20) << "the run keeps its raise";
    EXPECT_EQ(aboutDuringRun, QStringLiteral("Step loops run at nice -20, raised from nice 0 while a step loop runs "
                                             "or a stepping window is active."));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << shownMessages().toStdString();
}

TEST_F(StepPriorityTest, ThreadsBegunDuringTheRaiseGoBackWithIt) {
    const int older = priority.startThread();
    priority.threads[older] = 5;   // a thread of its own priority, begun before
    press(mainMenu()->Command4);
    press(mainMenu()->Command13);
    ASSERT_EQ(priority.nice, -20);
    const int pooled = priority.startThread();   // as Qt begins a pooled helper thread
    ASSERT_EQ(priority.threads[pooled], -20);

    // And one begun by a run that outlives its window's activation.
    ContinuousJogWindow* jog = continuousJogWindow();
    int duringRun = 0;
    hooked.hookAt = 5;
    hooked.hook = [&] {
        if (hooked.hookAt == 5) {
            press(wingGenerator()->Text6);
            duringRun = priority.startThread();
            hooked.hookAt = 8;
            return;
        }
        press(jog->Command5);
        press(wingGenerator()->Text6);
        hooked.hook = nullptr;
    };
    press(jog->Command3);
    EXPECT_EQ(mainWindow()->activeChild(), wingGenerator());
    EXPECT_EQ(priority.nice, 0);
    EXPECT_EQ(priority.threads[pooled], 0);
    EXPECT_EQ(priority.threads[duringRun], 0);
    EXPECT_EQ(priority.threads[older], 5);
}

TEST_F(StepPriorityTest, AClickWaitingInTheWingCutWindowsFirstPassTakesTheRaiseWithIt) {
    press(mainMenu()->Command4);
    press(mainMenu()->Command8);
    ASSERT_EQ(priority.nice, -20);
    press(wingGenerator()->Text6);
    ASSERT_EQ(priority.nice, 0);
    // Back into the cut window with a click into the generator already
    // waiting: the cut window's activation meets it in its first event pass.
    QTimer::singleShot(0, qApp, [] { press(wingGenerator()->Text6); });
    press(wingCutWindow()->Slider1);
    EXPECT_EQ(mainWindow()->activeChild(), wingGenerator());
    EXPECT_EQ(timerPeriodDepth(), 0);
    EXPECT_EQ(priority.nice, 0);
    // Back in the cut window, the raise is there again.
    press(wingCutWindow()->Slider1);
    EXPECT_EQ(mainWindow()->activeChild(), wingCutWindow());
    EXPECT_EQ(priority.nice, -20);
}

// The real nice value, which only root may raise in every set-up.
TEST_F(StepPriorityTest, AsRootTheGuiThreadRunsRaisedAndEveryThreadEndsAsItWas) {
    if (geteuid() != 0) GTEST_SKIP() << "raising the priority for real needs root";
    SystemPriority real;
    setProcessPriority(&real);
    struct Restore {
        FakePriority* fake;
        ~Restore() { setProcessPriority(fake); }
    } restore{&priority};
    const int found = real.niceValue();
    ASSERT_GT(found, steppingNice);
    press(mainMenu()->Command4);
    press(mainMenu()->Command2);
    SingleAxisJogWindow* jog = singleAxisJogWindow();
    jog->Text1->setText(QStringLiteral("1"));
    EXPECT_EQ(real.niceValue(), steppingNice);

    QThreadPool pool;   // its first thread begins during the raise
    std::atomic<int> pooledThread{0};
    std::atomic<int> pooledNice{99};
    int niceLate = 99;
    hooked.hookAt = 10;
    hooked.hook = [&] {
        if (hooked.hookAt == 10) {
            press(wingGenerator()->Text6);
            click(QStringLiteral("ViewPort"));
            QSemaphore begun;
            pool.start([&] {
                pooledThread = static_cast<int>(gettid());
                pooledNice = getpriority(PRIO_PROCESS, 0);
                begun.release();
            });
            begun.acquire();   // the thread stays, idle, after its task
            hooked.hookAt = 40;
            return;
        }
        niceLate = real.niceValue();
        hooked.hook = nullptr;
    };
    press(jog->Command2);
    EXPECT_EQ(niceLate, steppingNice);
    EXPECT_EQ(pooledNice, steppingNice);
    EXPECT_EQ(shell.niceAtStart, QList<int>{found});
    EXPECT_EQ(real.niceValue(), found);
    errno = 0;
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(pooledThread.load())), found);
    EXPECT_EQ(errno, 0) << "the pooled thread still there, idle";
}

}  // namespace
