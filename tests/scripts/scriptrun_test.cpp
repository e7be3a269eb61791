/*
 * Runs scripts with the toolbar's Run button (slot 5) against the fixture's hooked port and
 * stepping counter. It checks the bytes written, their counter ticks, the messages, the status
 * panels and the window state afterwards. hooked.hookAt and hooked.hook call back at a chosen
 * output, and the tests use this to press Stop, Done or Run, close the window, shut down or change
 * a line mid-run. A run first checks every line and refuses the whole script before any port call.
 * An error inside one executing line is reported, its step lines are brought low, and the run goes
 * on with the next line.
 */
#include "machine/mainwindowlink.h"
#include "motion/speedslider.h"
#include "platform/runtimeerror.h"
#include "scripts/scriptrunner.h"
#include "tests/scripts/scriptfixture.h"
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

class ScriptRunTest : public ScriptTest {
protected:
    QString info() const { return statusPanel(MainWindowLink::InfoPanel); }
    QString progress() const { return statusPanel(MainWindowLink::ProgressPanel); }
    // Reads the last byte written to the data port at 0x378. The mask 0x55 covers step bits 0, 2,
    // 4 and 6.
    bool stepLinesLow() const {
        const uint8_t data = hooked.registers.value(0x378);
        return (data & 0x55) == 0;   // step bits 0, 2, 4, 6
    }
};

TEST_F(ScriptRunTest, AScriptOfEveryKindOfLineSendsItsBytesInOrder) {
    // A set copied from Windows keeps its upper-case names.
    const QString cut = savedSet("PANEL", "5\r\n10\r\n80\r\n", "2\r\n0\r\n3\r\n").replace(".ct1", ".CT1");
    QFile::rename(path("PANEL.ct1"), path("PANEL.CT1"));
    QFile::rename(path("PANEL.ct2"), path("PANEL.CT2"));
    ScriptWindow* w = withLines({"speed,7.3", "move,x,back,0.3", "angle,x,back,1,y,up,0.4", "pause,5",
                           "move,y1,down,-1", "cut," + cut, "move,y2,up,0.1"});
    run(w);
    EXPECT_EQ(dialogs.messages(), QStringList());
    // At 10 steps per inch, 0.3 inch is 3 steps of 15. The angle moves 1 inch of X and 0.4 inch of
    // Y, which is 10 steps of which 4 carry Y as well (15 | 240 = 255). The pause and the move of
    // -1 write nothing. The cut sends its records, and Y2 up is 64 | 128 = 192.
    EXPECT_EQ(hooked.outBytes(), (QList<uint8_t>{15, 15, 15,                                 // move x back
                                                 15, 255, 15, 15, 255, 15, 15, 255, 15, 255,  // angle
                                                 5, 10, 80,                                   // cut
                                                 192}));                                      // move y2 up
    EXPECT_EQ(ms().Timing.MoveSpeed, Currency::fromDouble(7.3));
    // 7.3 shows as slider 15 while the label keeps 7.3.
    EXPECT_EQ(w->Slider1->value(), 15);
    EXPECT_EQ(w->Label6->text(), QStringLiteral("7.3"));
    EXPECT_TRUE(info().isEmpty());
    EXPECT_TRUE(progress().isEmpty());
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(stepLinesLow());
    EXPECT_FALSE(w->loopRunning());
}

TEST_F(ScriptRunTest, EveryStepWaitsForMoveSpeedAndAPauseWaitsItsMilliseconds) {
    ScriptWindow* w = withLines({"move,x,back,0.2", "pause,250", "move,x,back,0.1"});
    run(w);
    const QList<int64_t> t = outTicks();
    ASSERT_EQ(t.size(), 3);
    // One step at 1 in/min and 10 steps per inch: 5999 ms high, 1 ms low.
    const int64_t step = t[1] - t[0];
    EXPECT_GE(step, 6000LL * 1000000);
    EXPECT_LT(step, 6001LL * 1000000);
    // The second gap holds one step plus the pause, so removing one step leaves the 250 ms.
    const int64_t paused = (t[2] - t[1]) - step;
    EXPECT_GE(paused, 250LL * 1000000);
    EXPECT_LT(paused, 251LL * 1000000);
}

TEST_F(ScriptRunTest, ACutDwellsAtItsDelayPointsAndShowsItsProgress) {
    const QString cut = savedSet("wing", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n", "5\r\n0\r\n9\r\n");
    ScriptWindow* w = withLines({"speed,15", "cut," + cut});
    // Text1's 20 becomes DelayValueMs, the dwell at the cut's delay points.
    w->Text1->setText(QStringLiteral("20"));
    // The progress text as the first step of each segment goes out.
    QStringList shown;
    hooked.hookAt = 1;
    // The hook first fires at the first output. It then re-arms itself for the sixth, the first
    // step of the second segment shown in progress.
    hooked.hook = [&] {
        shown << progress();
        hooked.hookAt = 6;
    };
    run(w);
    EXPECT_EQ(hooked.outBytes(), (QList<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(shown, (QStringList{"Processing cut file step 1 of 9", "Processing cut file step 6 of 9"}));
    EXPECT_EQ(ms().Timing.DelayValueMs, Currency::fromInt(20));
    const QList<int64_t> t = outTicks();
    // The gap before the sixth byte, minus an ordinary step gap, is the 20 ms dwell.
    const int64_t dwell = (t[5] - t[4]) - (t[4] - t[3]);
    EXPECT_GE(dwell, 20LL * 1000000);
    EXPECT_LT(dwell, 21LL * 1000000);
    EXPECT_TRUE(progress().isEmpty());
}

TEST_F(ScriptRunTest, ABadLineRefusesTheWholeScriptBeforeAnythingMoves) {
    const QString noCount = path("lost.ct1");
    struct Case { QStringList lines; QString message; int selected; };
    const Case cases[] = {
        {{"move,x,back,1", "pause,5", "Move,x,back,1"}, "Script error in line 3 of Cutting Script", 2},
        {{"move,x,back,1", "cut,"}, "Script error in line 2 CT1 file not found", -1},
        {{"move,x,back,1", "cut," + noCount}, "Script error in line 2 CT2 file not found", -1},
        {{"cut," + path("lost.ct2")}, "Script error in line 1 names a CT2 or CT3 file instead of the CT1 file", -1},
        {{"pause,5", "pause,5", "pause,5", "pause,0"}, "Script error in line 4 of Cutting Script", -1},
        {{"angle,x,back,5,y,back,5"}, "Script error in line 1 of Cutting Script", -1},
        {{"move,x,back,1", "speed,15.5"}, "Script error in line 2 of Cutting Script", -1},
        {{"move,x,back,1", "speed,0"}, "Script error in line 2 of Cutting Script", -1},
        {{"move,x,back,1", "move,x,back"}, "Incorrect number of elements in the script", -1},
    };
    for (const Case& c : cases) {
        dialogs.shown.clear();
        hooked.calls.clear();
        ScriptWindow* w = withLines(c.lines);
        // With no row selected beforehand, the check below shows which failures select the
        // offending line. Only the mis-cased Move of the first case does.
        w->List1->setCurrentRow(-1);
        run(w);
        EXPECT_EQ(dialogs.messages(), QStringList{c.message}) << c.message.toStdString();
        EXPECT_TRUE(hooked.calls.isEmpty()) << c.message.toStdString();
        EXPECT_EQ(w->List1->currentRow(), c.selected) << c.message.toStdString();
        EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
        EXPECT_FALSE(w->loopRunning());
    }
    EXPECT_EQ(info(), QStringLiteral("Checking script, Line (2)"));
}

TEST_F(ScriptRunTest, APauseThatIsNoNumberTextEndsTheRunWithTheErrorReport) {
    ScriptWindow* w = withLines({"move,x,back,1", "pause,2000ms"});
    setStatusPanel(MainWindowLink::ProgressPanel, QStringLiteral("old"));
    // "2000ms" is no number. The run ends with error 13 from RS before the move line writes
    // anything, and both panels are emptied.
    run(w);
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Error encountered, Error Number 13, Type mismatch\rModule Script, RS"});
    EXPECT_TRUE(hooked.calls.isEmpty());
    EXPECT_TRUE(info().isEmpty());
    EXPECT_TRUE(progress().isEmpty());
}

TEST_F(ScriptRunTest, AnErrorInALineReportsItLeavesTheStepLinesLowAndTheRunGoesOn) {
    // A port failure in the middle of a step, and a Cut File record that is
    // no port byte.
    const QString bad = savedSet("bad", "3\r\n300\r\n3\r\n", "3\r\n");
    ScriptWindow* w = withLines({"move,x,back,0.5", "cut," + bad, "move,y,up,0.2"});
    hooked.hookAt = 3;
    // The hook fails the third output of the 5-step move. That move ends, the cut sends 3, and the
    // last move's 2 steps of 240 still go out.
    hooked.hook = [] { raiseError(Err::PathFileAccessError); };
    run(w);
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Error encountered, Error Number 75, Path/File access error\rModule Script, RM",
                           "Error encountered, Error Number 6, Overflow\rModule Script, RC"}));
    EXPECT_EQ(hooked.outBytes(), (QList<uint8_t>{15, 15, 15, 3, 240, 240}));
    // Right after the failed step its step lines were brought low.
    int third = -1;
    // Finds the call index of the third output. The four calls after it must be clears of step
    // bits 0, 2, 4 and 6.
    for (int i = 0, outs = 0; i < hooked.calls.size(); ++i)
        if (hooked.calls[i].op == QLatin1String("out") && ++outs == 3) third = i;
    ASSERT_GE(third, 0);
    QList<uint8_t> cleared;
    for (int i = third + 1; i < third + 5; ++i) {
        EXPECT_EQ(hooked.calls[i].op, QStringLiteral("clr"));
        cleared << hooked.calls[i].value;
    }
    EXPECT_EQ(cleared, (QList<uint8_t>{0, 2, 4, 6}));
    EXPECT_TRUE(stepLinesLow());
}

TEST_F(ScriptRunTest, StopAndDoneEndTheMoveAfterTheStepUnderWayAndTheRunBeforeItsNextLine) {
    for (int button : {6, 8}) {
        hooked.calls.clear();
        ScriptWindow* w = withLines({"move,x,back,1000", "move,y,up,1"});
        hooked.hookAt = 50;
        // Stop and Done pressed at output 50 let that step finish. The 10000-step move then ends
        // and the next line never runs.
        hooked.hook = [w, button] { w->asxToolbar1_ButtonClick(button); };
        run(w);
        EXPECT_EQ(hooked.count(QStringLiteral("out")), 50) << button;
        EXPECT_TRUE(info().isEmpty());
        EXPECT_TRUE(progress().isEmpty());
        EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
        EXPECT_TRUE(stepLinesLow());
    }
}

// Posts a click of Stop into the window events at a chosen counter read, as
// an operator pressing Stop while a busy wait runs.
class StopPostingCounter : public SteppingCounter {
public:
    // Steps 100000 per read, like the fixture's counter. The zero-delay timer makes the Stop click
    // run only when the run lets events through.
    StopPostingCounter(ScriptWindow* w, int64_t at) : SteppingCounter(100000), w_(w), at_(at) {}
    int64_t now() override {
        if (reads() + 1 == at_) QTimer::singleShot(0, w_, [w = w_] { w->asxToolbar1_ButtonClick(6); });
        return SteppingCounter::now();
    }
private:
    ScriptWindow* w_;
    int64_t at_;
};

TEST_F(ScriptRunTest, AStopDuringAPauseActsWhenThePauseIsOver) {
    ScriptWindow* w = withLines({"pause,10", "move,x,back,0.1"});
    StopPostingCounter stopping(w, 5);
    // The run's waits and the port's tick stamps must both read this counter. The fixture's
    // counter is restored at the end, because this counter is a local.
    setPerfCounter(&stopping);
    hooked.tickSource = &stopping;
    run(w);
    // The 10 ms pause runs to its end despite the Stop posted at read 5, and the move after it
    // writes nothing.
    EXPECT_GE(stopping.value(), 10LL * 1000000);
    EXPECT_EQ(w->stop_flag, 1);
    EXPECT_EQ(hooked.count(QStringLiteral("out")), 0);
    EXPECT_TRUE(info().isEmpty());
    setPerfCounter(&counter);
}

TEST_F(ScriptRunTest, ARunPressedDuringARunIsRefused) {
    ScriptWindow* w = withLines({"move,x,back,2"});
    hooked.hookAt = 3;
    // A second Run is ignored without a message, so all 20 steps of the 2-inch move go out.
    hooked.hook = [w] { w->asxToolbar1_ButtonClick(5); };
    run(w);
    EXPECT_EQ(hooked.count(QStringLiteral("out")), 20);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ScriptRunTest, ClosingTheWindowDuringARunStopsItAndThenUnloads) {
    ScriptWindow* w = withLines({"move,x,back,10", "move,y,up,10"});
    w->showForm();
    hooked.hookAt = 7;
    // Closing the window stops the run after the seventh step, and the window unloads once the run
    // is over.
    hooked.hook = [w] { w->close(); };
    run(w);
    EXPECT_EQ(hooked.count(QStringLiteral("out")), 7);
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_TRUE(stepLinesLow());
}

TEST_F(ScriptRunTest, ShutDownDuringARunLeavesTheLoopWithoutTouchingTheWindow) {
    // Every step loop's instruction: none may take the shut-down for an
    // error of its own line and go on with the deleted window.
    const QString cut = savedSet("long", "5\r\n5\r\n5\r\n5\r\n5\r\n5\r\n", "6\r\n");
    for (const QString& first : {QStringLiteral("move,x,back,10"), QStringLiteral("angle,x,back,10,y,up,4"),
                                 "cut," + cut}) {
        SCOPED_TRACE(first.toStdString());
        hooked.calls.clear();
        ScriptWindow* w = withLines({first, "move,y,up,10"});
        hooked.hookAt = 4;
        // The Exit menu arrives in the events the loop lets run.
        hooked.hook = [] { QTimer::singleShot(0, qApp, [] { unloadAllForms(); }); };
        run(w);
        EXPECT_FALSE(scriptWindowLoaded());
        EXPECT_EQ(hooked.count(QStringLiteral("out")), 4);
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_TRUE(info().isEmpty());
        EXPECT_TRUE(stepLinesLow());
    }
}

TEST_F(ScriptRunTest, ALineChangedDuringTheRunIsCheckedBeforeItMoves) {
    ScriptWindow* w = withLines({"move,x,back,0.2", "move,x,back,0.1"});
    hooked.hookAt = 1;
    hooked.hook = [w] { w->List1->item(1)->setText(QStringLiteral("speed,100")); };
    run(w);
    EXPECT_EQ(dialogs.messages(), QStringList{"Script error in line 2 of Cutting Script"});
    EXPECT_EQ(hooked.count(QStringLiteral("out")), 2);
    EXPECT_EQ(ms().Timing.MoveSpeed, Currency::fromInt(1));
    EXPECT_TRUE(info().isEmpty());
}

TEST_F(ScriptRunTest, AnEmptyScriptEmptiesThePanelsAtOnce) {
    setStatusPanel(MainWindowLink::InfoPanel, QStringLiteral("old"));
    setStatusPanel(MainWindowLink::ProgressPanel, QStringLiteral("old"));
    // With no lines, both panels are emptied and nothing touches the port.
    run(withLines({}));
    EXPECT_TRUE(info().isEmpty());
    EXPECT_TRUE(progress().isEmpty());
    EXPECT_TRUE(hooked.calls.isEmpty());
}

TEST_F(ScriptRunTest, AMoveOfOneInchAtFourThousandStepsPerInch) {
    ms().Values.StepsPerInch = 4000;
    // Four thousand steps per inch give 4000 bytes of 15 for one inch.
    run(withLines({"speed,15", "move,x,back,1"}));
    const QList<uint8_t> bytes = hooked.outBytes();
    EXPECT_EQ(bytes.size(), 4000);
    EXPECT_EQ(bytes.count(15), 4000);
}

} // namespace
