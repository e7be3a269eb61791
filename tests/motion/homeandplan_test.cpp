#include "machine/formbase.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "machine/stepoutput.h"
#include "machine/windowregistry.h"
#include "motion/homecontrol.h"
#include "motion/planmove.h"
#include "motion/segmentdda.h"
#include "motion/waypointeditor.h"
#include "motion/waypointfile.h"
#include "platform/asxtoolbar.h"
#include "platform/runtimeerror.h"
#include "tests/support/doubles.h"
#include <QDir>
#include <QFile>
#include <functional>
#include <QLineEdit>
#include <stdexcept>

namespace {

// Each step and direction bit must agree with its mask, for example bit 1 with mask 2 and bit 0
// with mask 1. The pattern table is rebuilt last, after the masks are set; tests that change
// StepMask later call buildStepPatternsFrom again before planning for the same reason.
void wireDefaultPins(int32_t stepsPerInch) {
    MachineState& m = ms();
    m.Port.DataPort = 0x378;
    m.Port.StepBit = {1, 5, 3, 7};
    m.Port.DirBit = {0, 4, 2, 6};
    m.Port.StepMask = {2, 8, 32, 128};
    m.Port.DirMask = {1, 4, 16, 64};
    m.Values.StepsPerInch = stepsPerInch;
    buildStepPatternsFrom({});
}

// A stand-in move window that only counts how often it was shown.
class ShownCounter : public FormBase {
public:
    // The counter is static, so it counts shows across every instance and SetUp must reset it.
    static inline int shows = 0;
    void showEvent(QShowEvent*) override { ++shows; }
};
// One slot serves all three move-window names, so a show of any of them adds to the same count.
FormSlot<ShownCounter> moveWindow;

class HomeAndPlanTest : public WirebenchTest {
protected:
    // The base setup runs first so the shared state exists before pins are wired and windows
    // registered; the registered lambdas create windows only when a command asks for them.
    void SetUp() override {
        WirebenchTest::SetUp();
        wireDefaultPins(4000);
        ShownCounter::shows = 0;
        for (const char* name : {"Form16", "Form17", "Form18"})
            registerWindow(QString::fromLatin1(name), [] { return moveWindow.get(); });
        registerWindow(QStringLiteral("Form2"), [] { return waypointEditor(); });
    }

    // Runs SegmentDDA from the first tick with the axis directions taken from the sign of d and
    // step counts n. It collects one byte per tick and checks that ticks arrive numbered 1, 2, 3
    // in order, so the vector's size is the number of ticks emitted.
    std::vector<uint8_t> dda(std::array<double, 4> d, std::array<int32_t, 4> n) {
        std::vector<uint8_t> bytes;
        SegmentDDA(d, n, [&](int32_t tick, uint8_t b) {
            EXPECT_EQ(tick, static_cast<int32_t>(bytes.size()) + 1);
            bytes.push_back(b);
        });
        return bytes;
    }
};

// The largest count, 7, sets 7 ticks, so the 6-step axis skips exactly one tick, and that tick is
// the first: tick 1 carries X1's direction bits without its step bit. Positive d selects Back for
// X1 and Up for Y1. The still axes add their direction bits on every tick.
TEST_F(HomeAndPlanTest, SixStepsOverSevenTicksFallOnTicksTwoToSeven) {
    const StepPatternTable& t = ms().Patterns;
    // X1 makes 6 steps Back, Y1 7 steps Up; X2 and Y2 stand still.
    const auto bytes = dda({1, 1, 0, 0}, {6, 7, 0, 0});
    ASSERT_EQ(bytes.size(), 7u);
    const int hold = t.X2ForwardDir + t.Y2DownDir;
    EXPECT_EQ(bytes[0], t.X1BackDir + t.Y1UpStep + hold);
    for (int i = 1; i < 7; ++i) EXPECT_EQ(bytes[i], t.X1BackStep + t.Y1UpStep + hold) << "tick " << i + 1;
}

// A negative distance selects Forward for X1. X2 has a positive distance but no steps and still
// outputs its Back direction bits, while zero distances give Y1 and Y2 their Down direction.
// All-zero counts produce no tick at all.
TEST_F(HomeAndPlanTest, DirectionFollowsTheSignAndAStillAxisHoldsItsDirection) {
    const StepPatternTable& t = ms().Patterns;
    const auto bytes = dda({-2, 0, 3, 0}, {3, 0, 0, 0});
    ASSERT_EQ(bytes.size(), 3u);
    for (uint8_t b : bytes)
        EXPECT_EQ(b, t.X1ForwardStep + t.Y1DownDir + t.X2BackDir + t.Y2DownDir);
    EXPECT_TRUE(dda({0, 0, 0, 0}, {0, 0, 0, 0}).empty());
}

// The last argument is the tick to start from. Starting at 4 yields ticks 4 to 7 with the same
// bytes as the tail of the full run, so a resumed move emits what a whole run would from that
// point.
TEST_F(HomeAndPlanTest, AMoveResumedAtALaterTickEndsAtTheLargestCount) {
    const StepPatternTable& t = ms().Patterns;
    // Resuming gives the tail of the whole run, tick numbers included.
    const auto whole = dda({1, 1, -1, 0}, {6, 7, 2, 0});
    std::vector<uint8_t> tail;
    SegmentDDA({1, 1, -1, 0}, {6, 7, 2, 0}, [&](int32_t tick, uint8_t b) {
        EXPECT_EQ(tick, static_cast<int32_t>(tail.size()) + 4);
        tail.push_back(b);
    }, 4);
    EXPECT_EQ(tail, std::vector<uint8_t>(whole.begin() + 3, whole.end()));

    // The largest count a move can have: its last Tick ends the move.
    const int32_t N = INT32_MAX;
    std::vector<int32_t> ticks;
    std::vector<uint8_t> bytes;
    const int32_t ran = SegmentDDA({1, 1, 1, 0}, {N, N - 1, 1, 0}, [&](int32_t tick, uint8_t b) {
        if (ticks.size() == 3) throw std::logic_error("a Tick past the move's end");
        ticks.push_back(tick);
        bytes.push_back(b);
    }, N - 2);
    EXPECT_EQ(ran, N);
    EXPECT_EQ(ticks, (std::vector<int32_t>{N - 2, N - 1, N}));
    const int still = t.Y2DownDir;
    EXPECT_EQ(bytes[0], t.X1BackStep + t.Y1UpStep + t.X2BackDir + still);
    EXPECT_EQ(bytes[2], t.X1BackStep + t.Y1UpStep + t.X2BackStep + still);
}

// With every step mask set to 128, two axes stepping on one tick sum to 256, which no byte holds,
// so SegmentDDA raises error 6 instead of wrapping.
TEST_F(HomeAndPlanTest, ASumThatIsNoByteIsAnOverflow) {
    ms().Port.StepMask = {128, 128, 128, 128};
    buildStepPatternsFrom({});
    try {
        dda({1, 1, 0, 0}, {1, 1, 0, 0});
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

// At 2 steps per inch, x1 gives 0.5, 1.5, 2.5 and -0.4 steps, which round half to even to 0, 2, 2
// and 0. With one moving axis, the plan length equals its step count.
TEST_F(HomeAndPlanTest, StepCountsRoundHalfToEven) {
    wireDefaultPins(2);
    SetHome();
    struct Case { float x1; int32_t steps; };
    for (const Case c : {Case{0.25f, 0}, Case{0.75f, 2}, Case{1.25f, 2}, Case{-0.2f, 0}}) {
        ms().Way.WayPoint1 = AxisPosition{c.x1, 0, 0, 0};
        MoveWayPoint1();
        EXPECT_EQ(ms().Plan.MovePlanLength, c.steps) << c.x1;
    }
}

// Already at home, ReturnHome plans zero ticks, yet it still shows the move window once and
// reports completion, and nothing reaches the port.
TEST_F(HomeAndPlanTest, ReturnHomeAtHomeShowsTheWindowWithAnEmptyPlan) {
    SetHome();
    ReturnHome();
    EXPECT_EQ(ms().Plan.MovePlanLength, 0);
    EXPECT_EQ(ShownCounter::shows, 1);
    EXPECT_TRUE(port.calls.isEmpty());
    EXPECT_EQ(statusPanel(MainWindowLink::ProgressPanel),
              QStringLiteral("Return to Home Move Calculations Complete ..."));
}

// The first plan is 0.001 inch at 4000 steps per inch, which is 4 steps. Masks of 255 then make
// any two-axis sum exceed a byte, so ReturnHome from 4000 steps on every axis fails with error 6.
// One message reports it, the earlier plan's bytes and length stay, and no window opens.
TEST_F(HomeAndPlanTest, AFailedPlanKeepsThePreviousOneAndShowsNoWindow) {
    SetHome();
    ms().Way.WayPoint2 = AxisPosition{0.001f, 0, 0, 0};
    MoveWayPoint2();
    ASSERT_EQ(ms().Plan.MovePlanLength, 4);
    const auto previous = ms().Plan.MovePlanBytes;
    ShownCounter::shows = 0;

    ms().Port.StepMask = {255, 255, 255, 255};
    buildStepPatternsFrom({});
    ms().Motion.StepsFromHome = AxisSteps{4000, 4000, 4000, 4000};
    ReturnHome();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first(),
              QStringLiteral("Error encountered, Error Number 6, Overflow\rModule Main, RH"));
    EXPECT_EQ(ms().Plan.MovePlanLength, 4);
    EXPECT_EQ(ms().Plan.MovePlanBytes, previous);
    EXPECT_EQ(ShownCounter::shows, 0);
    EXPECT_EQ(statusPanel(MainWindowLink::ProgressPanel),
              QStringLiteral("Return to Home Move Calculations Complete ..."));
}

// Without SetHome, each of the five commands shows the no-home message once and does nothing else:
// no move window opens and the editor never loads. DisplayWayPoint1 works without a home and lists
// the zero waypoint with \r between lines.
TEST_F(HomeAndPlanTest, EveryCommandButDisplayNeedsTheHomePosition) {
    const std::function<void()> commands[] = {SetWayPoint1, SetWayPoint2, ReturnHome, MoveWayPoint1,
                                              MoveWayPoint2};
    for (const auto& command : commands) command();
    EXPECT_EQ(dialogs.messages(), QStringList(5, noHomeText()));
    EXPECT_EQ(ShownCounter::shows, 0);
    EXPECT_FALSE(waypointEditorLoaded());

    // The earlier five messages are cleared so only DisplayWayPoint1's text is compared.
    dialogs.shown.clear();
    DisplayWayPoint1();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Current WayPoint #1 Position \r\rX1, Y1 = 0, 0\r\rX2, Y2 = 0, 0")});
}

// SetHome toggles. The first call sets the flag, checks the menu item, zeroes StepsFromHome and
// shows the zero position. The second call clears the flag and shows the not-set text.
TEST_F(HomeAndPlanTest, SetHomeTogglesAndZeroesThePositionEachTimeItIsSet) {
    ms().Motion.StepsFromHome = AxisSteps{1, 2, 3, 4};
    SetHome();
    EXPECT_TRUE(ms().Motion.HomeIsSet);
    EXPECT_TRUE(mainWindowLink().isSetHomeChecked());
    EXPECT_EQ(ms().Motion.StepsFromHome, AxisSteps{});
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel),
              QStringLiteral("X1, Y1 = 000.00000, 000.00000   X2, Y2 = 000.00000, 000.00000"));
    ms().Motion.StepsFromHome.Y1 = 6000;
    SetHome();
    EXPECT_FALSE(ms().Motion.HomeIsSet);
    EXPECT_EQ(ms().Motion.StepsFromHome.Y1, 6000) << "clearing keeps the position";
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel), QStringLiteral("Home Position has not been Set"));
}

// Done stores each box rounded, so 1.234567 becomes 1.23457. It writes both waypoints on one CR LF
// line in record form, with -0.5 written as -.5, and reading the file back restores both points.
TEST_F(HomeAndPlanTest, EditorStoresRoundedValuesAndWritesTheWholeFile) {
    SetHome();
    ms().Way.WayPoint1 = AxisPosition{9, 9, 9, 9};
    SetWayPoint2();
    WaypointEditor* editor = waypointEditor();
    editor->Form_Activate();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Set WayPoint #2"));
    editor->Text1->setText(QStringLiteral("1.234567"));
    editor->Text2->setText(QStringLiteral("-0.5"));
    editor->Text3->setText(QStringLiteral("2"));
    editor->Text4->setText(QStringLiteral("0"));
    editor->asxToolbar1_ButtonClick(3);
    // AxisPosition is built in X1, X2, Y1, Y2 order, but the boxes and the file go X1, Y1, X2, Y2,
    // so Text2 lands in Y1 and Text3 in X2.
    EXPECT_FLOAT_EQ(ms().Way.WayPoint2.X1, 1.23457f);
    EXPECT_FLOAT_EQ(ms().Way.WayPoint2.Y1, -0.5f);
    EXPECT_FLOAT_EQ(ms().Way.WayPoint2.X2, 2.0f);
    EXPECT_EQ(readProgramFile(QStringLiteral("waypoint.txt")),
              QByteArray("9,9,9,9,1.23457,-.5,2,0\r\n"));

    ms().Way = WayPoints{};
    readWayPointFile();
    EXPECT_FLOAT_EQ(ms().Way.WayPoint1.Y2, 9.0f);
    EXPECT_FLOAT_EQ(ms().Way.WayPoint2.X1, 1.23457f);
    EXPECT_FLOAT_EQ(ms().Way.WayPoint2.Y1, -0.5f) << "file order X1, Y1, X2, Y2";
}

// A box that is no number, or one beyond float range such as 1e40, gives one message naming that
// axis's box. The old values stay and no file is written. The message count grows from 1 to 2
// across the two refusals. Reset followed by Done then stores zeros and writes both points.
TEST_F(HomeAndPlanTest, EditorRefusesABoxThatIsNoNumberAndKeepsTheOldValue) {
    SetHome();
    ms().Way.WayPoint1 = AxisPosition{1, 2, 3, 4};
    SetWayPoint1();
    WaypointEditor* editor = waypointEditor();
    editor->Form_Activate();
    editor->Text3->setText(QStringLiteral("abc"));
    editor->Done();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("X2")));
    EXPECT_EQ(ms().Way.WayPoint1.X1, 1.0f);
    EXPECT_EQ(ms().Way.WayPoint1.X2, 2.0f);
    EXPECT_TRUE(readProgramFile(QStringLiteral("waypoint.txt")).isEmpty());

    // A number no 32-bit float holds is refused the same way.
    editor->Text3->setText(QStringLiteral("3"));
    editor->Text2->setText(QStringLiteral("1e40"));
    editor->Done();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("Y1")));
    EXPECT_EQ(ms().Way.WayPoint1.Y1, 3.0f);
    EXPECT_TRUE(readProgramFile(QStringLiteral("waypoint.txt")).isEmpty());

    editor->Reset();
    editor->Done();
    EXPECT_EQ(ms().Way.WayPoint1.Y2, 0.0f);
    EXPECT_EQ(readProgramFile(QStringLiteral("waypoint.txt")), QByteArray("0,0,0,0,0,0,0,0\r\n"));
}

// Both a folder at the file's path and a read-only file make Done report run-time error 75 once.
// The file bytes and both waypoints are left as they were, and in the read-only case the message
// must also name the file.
TEST_F(HomeAndPlanTest, EditorChangesNoWaypointWhenTheFileCannotBeWritten) {
    // A folder where the file should be, and a file the operator made
    // read-only (kept whoever runs the program, root included).
    const struct {
        const char* name;
        std::function<void()> arrange;
        QString named;
    } cases[] = {
        {"folder", [this] { ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("waypoint.txt"))); }, {}},
        {"read-only",
         [this] {
             writeProgramFile(QStringLiteral("waypoint.txt"), "1,3,2,4,0,0,0,0\r\n");
             ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("waypoint.txt")),
                                               QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
         },
         QStringLiteral("waypoint.txt is read-only")},
    };
    SetHome();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const QByteArray before = readProgramFile(QStringLiteral("waypoint.txt"));
        ms().Way.WayPoint1 = AxisPosition{1, 2, 3, 4};
        ms().Way.WayPoint2 = AxisPosition{5, 6, 7, 8};
        SetWayPoint1();
        WaypointEditor* editor = waypointEditor();
        editor->Form_Activate();
        editor->Reset();
        // Messages from earlier steps are cleared so the count checks only what Done reports.
        dialogs.shown.clear();
        editor->asxToolbar1->ButtonClick(3);   // Done
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Run-time error '75'")));
        EXPECT_TRUE(dialogs.messages()[0].contains(c.named)) << dialogs.messages()[0].toStdString();
        EXPECT_EQ(readProgramFile(QStringLiteral("waypoint.txt")), before);
        EXPECT_EQ(ms().Way.WayPoint1.X1, 1.0f);
        EXPECT_EQ(ms().Way.WayPoint1.Y2, 4.0f);
        EXPECT_EQ(ms().Way.WayPoint2.X1, 5.0f);
        // The folder made by the first case is removed before the next case writes a file at that
        // path.
        QDir(folder.path()).rmdir(QStringLiteral("waypoint.txt"));
    }
}

// Activation takes the caption from the waypoint being set and fills the boxes in X1, Y1, X2, Y2
// order in the double text form. A window already shown and moved stays where it was, and the
// toolbar captions and tooltips are set.
TEST_F(HomeAndPlanTest, EditorActivationFillsCaptionAndBoxesAndLeavesTheWindowWhereItIs) {
    SetHome();
    ms().Way.WayPoint1 = AxisPosition{1.5f, 2, -0.25f, 4};   // X1, X2, Y1, Y2
    SetWayPoint1();
    WaypointEditor* editor = waypointEditor();
    editor->showForm();
    editor->frame()->move(300, 300);
    editor->Form_Activate();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Set WayPoint #1"));
    EXPECT_EQ(editor->Text1->text(), QStringLiteral("1.5"));
    EXPECT_EQ(editor->Text2->text(), QStringLiteral("-0.25"));
    EXPECT_EQ(editor->Text3->text(), QStringLiteral("2"));
    EXPECT_EQ(editor->Text4->text(), QStringLiteral("4"));
    EXPECT_EQ(editor->frame()->pos(), QPoint(300, 300));
    EXPECT_EQ(editor->asxToolbar1->ButtonCaption(1), QStringLiteral("Select"));
    EXPECT_EQ(editor->asxToolbar1->ButtonToolTip(1), QStringLiteral("Select Current Point"));
    EXPECT_EQ(editor->asxToolbar1->ButtonToolTip(2), QStringLiteral("Reset Current Values"));
    EXPECT_EQ(editor->asxToolbar1->ButtonToolTip(3), QStringLiteral("Done and Close"));
}

// At start-up, a file holding only three numbers fills X1, Y1 and X2 of WayPoint1 and leaves Y2 at
// zero. With no file at all, the read is silent and the waypoints stay zero.
TEST_F(HomeAndPlanTest, StartUpReadingTakesWhatAShortFileHolds) {
    writeProgramFile(QStringLiteral("waypoint.txt"), "1.5,2.5,3\r\n");
    ReadWayPointsIgnoringErrors();
    EXPECT_EQ(ms().Way.WayPoint1.X1, 1.5f);
    EXPECT_EQ(ms().Way.WayPoint1.Y1, 2.5f);
    EXPECT_EQ(ms().Way.WayPoint1.X2, 3.0f);
    EXPECT_EQ(ms().Way.WayPoint1.Y2, 0.0f);
    QFile::remove(path(QStringLiteral("waypoint.txt")));
    ms().Way = WayPoints{};
    ReadWayPointsIgnoringErrors();
    EXPECT_EQ(ms().Way.WayPoint2.X1, 0.0f);
}

}  // namespace
