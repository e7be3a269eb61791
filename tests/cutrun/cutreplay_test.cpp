/*
 * Replays cut files through WingCutWindow::BeginCut and checks, on a recording port, which bytes
 * are written and the tick gaps between them. Each test writes cut.ct1 (one port byte per line)
 * and cut_cnt.ct2 (count records whose zeros mark delay points), activates the window with
 * profiles, and may set HookedPort hooks that run after the nth write to click buttons, close
 * windows or change settings mid-run. The cases cover lead-in and lead-out moves, dwell at delay
 * points, red tracing of finished segments, stop, pause, speed changes, error reports, and the
 * single run shared by the wing and foam windows.
 */
#include "cutrun/cutreplay.h"
#include "cutrun/cutspeedslider.h"
#include "cutrun/wingcutwindow.h"
#include "cutrun/foamcutwindow.h"
#include "machine/exclusivework.h"
#include "platform/asxtoolbar.h"
#include "platform/dxfreader.h"
#include "tests/cutrun/cutfixture.h"
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <utility>

namespace cutrun_test {
namespace {

class CutReplayTest : public CutFixture {
protected:
    // A wing window with 5-point profiles drawn (4 segments).
    WingCutWindow* open(int points = 5) {
        // Both profiles get the same point count and the washout record, so the wing window
        // accepts them.
        writeProfiles(points, points);
        WingCutWindow* w = wingCutWindow();
        w->Form_Activate();
        return w;
    }
    // Ticks from step i to step i + 1 (numbered from 0).
    int64_t gap(int i) const {
        const QList<int64_t> t = stepTicks();
        return t[i + 1] - t[i];
    }
    static constexpr int64_t kMs = 1000000;   // counter ticks per ms
    // Returns -1 when no message was shown and -2 when the last one is not an error report, so a
    // missing or wrong message never matches a real number.
    int errorNumberShown() const {
        const QStringList m = dialogs.messages();
        if (m.isEmpty()) return -1;
        const QString prefix = QStringLiteral("Error encountered, Error Number ");
        if (!m.last().startsWith(prefix)) return -2;
        // For "Error encountered, Error Number 53, ..." the text after the prefix is cut at the
        // first comma, giving 53.
        return m.last().mid(prefix.size()).section(',', 0, 0).toInt();
    }
    bool stepLinesLow() const {
        // 0x55 covers the four step bits 0, 2, 4 and 6 of the data register.
        return (hooked.registers.value(0x378) & 0x55) == 0;
    }
};

TEST_F(CutReplayTest, LeadMovesGoBothTowersTheLeadLengthAndBackOrOn) {
    struct Case { bool horizontal, vertical, reverse; QList<int> lead, out; };
    // LeadInAmount 0.25 in at 4000 steps per inch gives 1000 lead steps; with reverse set the
    // lead-out steps back over the same length, without it the move carries on forward or down.
    const Case cases[] = {
        {true, false, true, {kXForward}, {kXBack}},
        {true, false, false, {kXForward}, {kXForward}},
        {false, true, true, {kYDown}, {kYUp}},
        {false, true, false, {kYDown}, {kYDown}},
        {true, true, true, {kXForward, kYDown}, {kXBack, kYUp}},
    };
    for (const Case& c : cases) {
        hooked.calls.clear();
        setLeads(true, c.horizontal, c.vertical, c.reverse);
        // One segment of two bytes; the record 2 has no zero after it, so there is no dwell.
        writeCut({7, 7}, {2});
        WingCutWindow* w = open();
        w->BeginCut();
        QList<int> expected;
        for (int b : c.lead) expected += repeat(b, 1000);
        expected += QList<int>{7, 7};
        for (int b : c.out) expected += repeat(b, 1000);
        EXPECT_EQ(steps(), expected) << c.horizontal << c.vertical << c.reverse;
        EXPECT_TRUE(dialogs.messages().isEmpty());
        w->unloadForm();
    }
}

TEST_F(CutReplayTest, NoLeadMovesWithoutLeadInOrWithANoStepLength) {
    struct Case { bool leadIn; double amount; };
    // Lead-in off, a zero or negative length, and 0.0001 in (0.4 steps, which rounds to 0) all
    // leave only the cut bytes.
    for (const Case c : {Case{false, 0.25}, Case{true, 0}, Case{true, -1}, Case{true, 0.0001}}) {
        hooked.calls.clear();
        setLeads(c.leadIn, true, false, true);
        ms().Values.LeadInAmount = Currency::fromDouble(c.amount);
        writeCut({7, 8}, {2});
        WingCutWindow* w = open();
        w->BeginCut();
        EXPECT_EQ(steps(), (QList<int>{7, 8})) << c.leadIn << " " << c.amount;
        w->unloadForm();
    }
    // leadSteps rounds halves to even, so 0.5 steps gives 0 and 1.5 steps gives 2.
    EXPECT_EQ(leadSteps(), 0);   // 4000 x .0001 = .4
    ms().Values.LeadInAmount = Currency::fromDouble(0.000125);
    EXPECT_EQ(leadSteps(), 0);   // .5 rounds to even
    ms().Values.LeadInAmount = Currency::fromDouble(0.000375);
    EXPECT_EQ(leadSteps(), 2);   // 1.5 rounds to even
}

TEST_F(CutReplayTest, EachSegmentGoesOutThenIsDrawnThenDwellsAtItsDelayPoint) {
    // Records 5, 0, 9: segment 1 is bytes 1 to 5, a delay point follows it, and segment 2 is bytes
    // 6 to 9.
    writeCut(range(1, 9), {5, 0, 9});
    WingCutWindow* w = open();
    w->Text1->setText(QStringLiteral("50"));
    int tracesAfterFirstSegment = -1, tracesInSecond = -1;
    // Markers: one per view from the activation (delay point after segment 1).
    ASSERT_EQ(w->DXFReader1->transientCount(), 1);
    // After the sixth write segment 1 has ended and is traced in red beside the activation's
    // marker.
    hooked.hooks[6] = [&] { tracesAfterFirstSegment = w->DXFReader1->transientCount(); };
    // The ninth write is the last byte of segment 2, and that segment is still untraced when the
    // hook runs.
    hooked.hooks[9] = [&] { tracesInSecond = w->DXFReader2->transientCount(); };
    w->BeginCut();
    EXPECT_EQ(steps(), range(1, 9));
    EXPECT_EQ(tracesAfterFirstSegment, 2);   // marker + segment 1 in red
    EXPECT_EQ(tracesInSecond, 2);            // segment 2 not yet drawn
    // A step at 1 in/min and 4000 steps per inch is 15 ms; the dwell adds 50.
    EXPECT_NEAR(gap(4) - gap(3), 50 * kMs, kMs);
    // From byte 6 on, steps come at the usual rate again.
    EXPECT_NEAR(gap(5) - gap(3), 0, kMs);
    EXPECT_EQ(ms().Timing.DelayValueMs, Currency::fromInt(50));
    // The exit takes the red trace away and draws the markers again.
    EXPECT_EQ(w->DXFReader1->transientCount(), 1);
    // The run ends with Begin Cut usable again and every step line low.
    EXPECT_TRUE(w->asxToolbar1->ButtonEnabled(1));
    EXPECT_TRUE(stepLinesLow());
}

TEST_F(CutReplayTest, ADelayAfterTheLastSegmentDwellsBeforeTheLeadOut) {
    setLeads(true, true, false, true);
    ms().Values.LeadInAmount = Currency::fromDouble(0.0005);   // 2 steps
    // Records 3, 0 put the delay point after the only segment, so the dwell falls between byte 3
    // and the first lead-out step.
    writeCut({1, 2, 3}, {3, 0});
    WingCutWindow* w = open();
    w->Text1->setText(QStringLiteral("100"));
    w->BeginCut();
    EXPECT_EQ(steps(), (QList<int>{kXForward, kXForward, 1, 2, 3, kXBack, kXBack}));
    // Index 4 is byte 3, after the two lead-in steps, so gap(4) reaches the first kXBack.
    EXPECT_NEAR(gap(4) - gap(3), 100 * kMs, kMs);
}

TEST_F(CutReplayTest, ASegmentWithoutTicksIsStillDrawnAndEmptyFilesRunOnlyTheLeads) {
    setLeads(true, true, false, true);
    ms().Values.LeadInAmount = Currency::fromDouble(0.00025);   // 1 step
    // Record 2 three times: segment 1 takes bytes 1 and 2, and segments 2 and 3 take none.
    writeCut({1, 2}, {2, 2, 2});
    WingCutWindow* w = open();
    int traces = -1;
    // The fourth write is the lead-out step, after all three segments have ended.
    hooked.hooks[4] = [&] { traces = w->DXFReader1->transientCount(); };   // the lead-out's step
    w->BeginCut();
    EXPECT_EQ(steps(), (QList<int>{kXForward, 1, 2, kXBack}));
    EXPECT_EQ(traces, 3);   // segments 1, 2 and 3 in red
    EXPECT_TRUE(dialogs.messages().isEmpty());
    w->unloadForm();

    hooked.calls.clear();
    setLeads(true, false, true, true);
    ms().Values.LeadInAmount = Currency::fromDouble(0.0005);
    // Empty cut and count files: only the 2-step lead-in and lead-out are written, with no error.
    writeCut({}, {});
    w = open();
    w->BeginCut();
    EXPECT_EQ(steps(), (QList<int>{kYDown, kYDown, kYUp, kYUp}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(CutReplayTest, StopEndsTheRunWithoutLeadOutAndPauseOnlyShowsItsMessage) {
    setLeads(true, true, false, true);
    writeCut({1, 2}, {2});
    WingCutWindow* w = open();
    w->Label5->setText(QStringLiteral("37"));
    // Stop arrives at the tenth of 1000 lead-in steps; no cut byte or lead-out follows it.
    hooked.hooks[10] = [w] { w->asxToolbar1_ButtonClick(2); };
    w->BeginCut();
    EXPECT_EQ(steps(), repeat(kXForward, 10));
    // Label5 was set to 37 first, so the reset to 0 can be seen.
    EXPECT_EQ(w->Label5->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->asxToolbar1->ButtonEnabled(1));
    EXPECT_EQ(w->stop_flag, 1);
    EXPECT_TRUE(stepLinesLow());

    hooked.calls.clear();
    setLeads(false, true, false, true);
    // Pause at the first cut byte shows its message, and the run goes on to byte 2 once the
    // message returns.
    hooked.hooks[1] = [w] { w->asxToolbar1_ButtonClick(4); };
    w->BeginCut();
    EXPECT_EQ(steps(), (QList<int>{1, 2}));
    EXPECT_EQ(dialogs.messages(), QStringList{" Cutting Process Paused \r Click OK to Continue"});
    EXPECT_EQ(dialogs.shown.last().title, QString());
    // With nothing running the message is shown again and nothing is stepped.
    w->PauseCut();   // no run: the message is all
    EXPECT_EQ(dialogs.messages().size(), 2);
}

TEST_F(CutReplayTest, TheDelayValueIsTakenAtBeginCutAndZeroTypedBecomesOne) {
    writeCut({1, 2, 3}, {1, 0, 2, 0, 3});
    WingCutWindow* w = open();
    // Texts without a number dwell not at all.
    w->Text1->setText(QStringLiteral("abc"));
    w->BeginCut();
    EXPECT_EQ(ms().Timing.DelayValueMs, Currency());
    // Both gaps span a delay point (after bytes 1 and 2); with no dwell they are equal.
    const int64_t noDwell = gap(0);
    EXPECT_EQ(gap(1), noDwell);

    hooked.calls.clear();
    w->Text1->setText(QStringLiteral("20"));
    // The text changed to 500 after the first byte does not reach the run: both dwells stay at the
    // 20 read at BeginCut.
    hooked.hooks[1] = [w] { w->Text1->setText(QStringLiteral("500")); };
    w->BeginCut();
    EXPECT_NEAR(gap(0) - noDwell, 20 * kMs, kMs);
    EXPECT_NEAR(gap(1) - noDwell, 20 * kMs, kMs);

    struct Case { QString typed, shown; };
    // Only the exact text "0" becomes "1"; "00", "0.0" and ".5" stay as typed.
    for (const Case& c : {Case{"0", "1"}, Case{"00", "00"}, Case{"0.0", "0.0"}, Case{".5", ".5"}}) {
        w->Text1->clear();
        w->Text1->setText(c.typed);
        EXPECT_EQ(w->Text1->text(), c.shown);
    }
}

TEST_F(CutReplayTest, ASpeedChangeActsFromTheNextStep) {
    writeCut(range(1, 4), {4});
    WingCutWindow* w = open();
    // One microsecond per counter read lets the gaps be checked to a hundredth of a millisecond.
    counter.setStep(1000);   // 1 µs per read, for the timing
    // The slider moves after the second byte; the gap after that byte stays at 15 ms and the third
    // gap uses the new speed.
    hooked.hooks[2] = [w] { w->Slider1->setValue(15); };
    w->BeginCut();
    // Slider value 15 shows 7.5 and, below, 16 shows 8.
    EXPECT_EQ(w->Label4->text(), QStringLiteral("7.5"));
    EXPECT_EQ(ms().Timing.CutSpeed, Currency::fromDouble(7.5));
    EXPECT_NEAR(gap(0), 15 * kMs, kMs / 100);
    EXPECT_NEAR(gap(1), 15 * kMs, kMs / 100);
    // 60000 / (4000 x 7.5) = 2 ms per step.
    EXPECT_NEAR(gap(2), 2 * kMs, kMs / 100);
    w->Slider1->setValue(16);
    EXPECT_EQ(w->Label4->text(), QStringLiteral("8"));
}

TEST_F(CutReplayTest, WithHomeSetEveryStepMovesThePosition) {
    ms().Motion.HomeIsSet = true;
    setLeads(true, true, false, true);
    // 0.001 in is 4 steps, and the lead-in forward and lead-out back cancel on both X towers.
    ms().Values.LeadInAmount = Currency::fromDouble(0.001);   // 4 steps out, 4 back
    writeCut({0x01, 0x01}, {2});   // X1 forward twice
    WingCutWindow* w = open();
    w->BeginCut();
    // Two X1 forward bytes leave X1 at -2, so a forward step counts down from home; X2 got no cut
    // step.
    EXPECT_EQ(ms().Motion.StepsFromHome.X1, -2);
    EXPECT_EQ(ms().Motion.StepsFromHome.X2, 0);
}

TEST_F(CutReplayTest, ErrorsAreReportedAndTakeTheExitWithStepLinesLow) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int number;
        int stepsOut;
    };
    // Each case gives the error number shown and how many writes reached the port first; for
    // example a count of 5 over a three-line cut file writes 3 bytes and then fails with 62.
    const Case cases[] = {
        {"cut file missing after the lead-in",
         [this] { setLeads(true, true, false, true); ms().Values.LeadInAmount = Currency::fromDouble(0.0005);
                  // The two lead-in steps run before cut.ct1 is opened, so both are written before
                  // error 53.
                  QFile::remove(path("cut.ct1")); }, 53, 2},
        {"count file missing", [this] { QFile::remove(path("cut_cnt.ct2")); }, 53, 0},
        {"cut file too short", [this] { writeCut({1, 2, 3}, {2, 5}); }, 62, 3},
        {"more segments than lines", [this] { writeCut(range(1, 5), {1, 2, 3, 4, 5}); }, 9, 5},
        {"cut speed 0", [] { ms().Timing.CutSpeed = Currency(); }, 11, 0},
        {"two axes on one pin",
         [this] { setLeads(true, true, false, true); ms().Patterns.X2ForwardStep = 0xFF; }, 6, 0},
        {"a port byte above 255", [this] { writeCut({1, 256}, {2}); }, 6, 1},
        // The count file is read whole as the run opens it.
        {"a damaged count", [this] { writeProgramFile("cut_cnt.ct2", "1\r\nabc\r\n"); }, 13, 0},
    };
    for (const Case& c : cases) {
        hooked.calls.clear();
        dialogs.shown.clear();
        writeCut({1, 2}, {2});
        setLeads(false, true, false, true);
        // Each case starts from a good two-byte cut with lead-in off, then breaks one thing.
        c.arrange();
        WingCutWindow* w = open();
        w->BeginCut();
        EXPECT_EQ(errorNumberShown(), c.number) << c.what;
        ASSERT_FALSE(dialogs.messages().isEmpty()) << c.what;
        // Wing-window errors carry module 10 and the tag BC.
        EXPECT_TRUE(dialogs.messages().last().endsWith("\rModule 10, BC")) << c.what;
        EXPECT_EQ(steps().size(), c.stepsOut) << c.what;
        EXPECT_TRUE(stepLinesLow()) << c.what;
        EXPECT_TRUE(w->asxToolbar1->ButtonEnabled(1)) << c.what;
        EXPECT_FALSE(w->loopRunning()) << c.what;
        w->unloadForm();
        // CutSpeed and X2ForwardStep live in the shared machine state, so each case puts them back
        // for the next.
        ms().Timing.CutSpeed = Currency::fromInt(1);
        ms().Patterns.X2ForwardStep = 0x04;
    }
    // The foam window reports with its own tag.
    QFile::remove(path("cut.ct1"));
    // The foam window needs a record without washout; with cut.ct1 gone its BeginCut fails and
    // names module 11.
    writeProfiles(5, 5, 10, 10, false);
    FoamCutWindow* foam = foamCutWindow();
    foam->Form_Activate();
    foam->BeginCut();
    EXPECT_TRUE(dialogs.messages().last().endsWith("\rModule 11, BC"));
}

TEST_F(CutReplayTest, ABeginCutDuringACutStartsNothingInEitherWindow) {
    writeCut(range(1, 6), {6});
    WingCutWindow* w = open();
    // The foam window activates on the record without washout, and the washout record is written
    // back afterwards.
    writeProfiles(5, 5, 10, 10, false);
    FoamCutWindow* foam = foamCutWindow();
    foam->Form_Activate();
    writeProfiles(5, 5);
    bool disabled = false;
    // Two writes in, Begin Cut is off; the direct call, the click and the foam window's BeginCut
    // must all start nothing.
    hooked.hooks[2] = [&] {
        disabled = !w->asxToolbar1->ButtonEnabled(1);
        w->BeginCut();
        w->asxToolbar1_ButtonClick(1);
        foam->BeginCut();
    };
    w->BeginCut();
    EXPECT_TRUE(disabled);
    // Only the bytes of the one run are written.
    EXPECT_EQ(steps(), range(1, 6));
    // The running window's own disabled button stays silent; the other
    // window's says what runs.
    EXPECT_EQ(dialogs.messages(), QStringList{ExclusiveWork::refusalText(QStringLiteral("Begin Cut"),
                                                                         WorkKind::Cut, w->windowTitle())});
}

TEST_F(CutReplayTest, AnActivationDuringACutRebuildsTheViewsButLeavesTheRunAlone) {
    // Records 2, 4, 0, 6, 8: four segments, with a delay point after segment 2, which ends at byte
    // 4.
    writeCut(range(1, 8), {2, 4, 0, 6, 8});
    WingCutWindow* w = open();
    bool disabledAfterActivation = false;
    // The activation at the third byte redraws both views and must not turn Begin Cut back on
    // while the run goes on.
    hooked.hooks[3] = [&] {
        w->Form_Activate();
        disabledAfterActivation = !w->asxToolbar1->ButtonEnabled(1);
    };
    int tracesAfterRebuild = -1;
    // After the fifth byte segment 2 has ended, so the rebuilt view holds its marker and segment 2
    // in red, but not segment 1.
    hooked.hooks[5] = [&] { tracesAfterRebuild = w->DXFReader1->transientCount(); };
    w->BeginCut();
    EXPECT_TRUE(disabledAfterActivation);
    EXPECT_EQ(steps(), range(1, 8));
    // Rebuilt during segment 2: its marker, then segment 2 in red.
    EXPECT_EQ(tracesAfterRebuild, 2);
    // The rebuild drew all four lines of the 5-point profile.
    EXPECT_EQ(w->DXFReader1->DxfEntities().Count(), 4);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(w->asxToolbar1->ButtonEnabled(1));
}

TEST_F(CutReplayTest, ClosingDuringACutStopsItSwitchesTheWireOffAndThenUnloads) {
    // Pin 1, bit 0, active low: with this setting wire on sets bit 0 of 0x37A and off clears it.
    setWire("Pin 1", "0", true, false);
    writeCut(range(1, 9), {9});
    WingCutWindow* w = open();
    w->Form_Load();   // the wire's button as the setup now says
    w->showForm();
    w->ToggleHotWire();
    ASSERT_EQ(w->asxToolbar1->ButtonCaption(3), QStringLiteral("Hot Wire ON"));
    bool wireOffAtClose = false, stillThere = false;
    QString captionAtClose;
    // Closing at the fourth byte switches the wire off at once, but the window stays loaded until
    // the run lets go.
    hooked.hooks[4] = [&] {
        w->close();
        wireOffAtClose = (hooked.registers.value(0x37A) & 1) == 0;
        captionAtClose = w->asxToolbar1->ButtonCaption(3);
        stillThere = !w->isUnloaded();
    };
    // Hidden so the unload can be seen to show the main tool bar again.
    link.toolbarVisible = false;
    w->BeginCut();
    EXPECT_TRUE(wireOffAtClose);
    EXPECT_EQ(captionAtClose, QStringLiteral("Hot Wire OFF"));   // shown until the cut lets go
    EXPECT_TRUE(stillThere);
    // No byte is written after the close.
    EXPECT_EQ(steps(), range(1, 4));
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_TRUE(link.toolbarVisible);
    EXPECT_EQ(hooked.registers.value(0x37A) & 1, 0);
    EXPECT_TRUE(stepLinesLow());
}

TEST_F(CutReplayTest, TheProgramsExitDuringACutSwitchesTheWireOffAndEndsTheCut) {
    // Pin 16, bit 2, active high: wire on sets bit 2 of 0x37A.
    setWire("Pin 16", "2", false, true);
    writeCut(range(1, 9), {3, 6, 9});
    WingCutWindow* w = open();
    w->Form_Load();
    w->ToggleHotWire();
    ASSERT_EQ(hooked.registers.value(0x37A) & 4, 4);
    // Unloading every form at the fifth byte ends the run, clears the wire bit and unloads the
    // wing window.
    hooked.hooks[5] = [] { unloadAllForms(); };
    w->BeginCut();
    EXPECT_FALSE(wingCutWindowLoaded());
    EXPECT_EQ(steps(), range(1, 5));
    EXPECT_EQ(hooked.registers.value(0x37A) & 4, 0);
    EXPECT_TRUE(stepLinesLow());
    EXPECT_FALSE(CutWindow::anyCutRunning());
}

// Runs a hook once, when the next message is shown.
class HookedDialogs : public RecordingDialogs {
public:
    // std::exchange empties it before it runs, so a message shown inside the hook does not run it
    // again.
    std::function<void()> onMessage;
    void message(const QString& text, const QString& title, Icon icon) override {
        RecordingDialogs::message(text, title, icon);
        if (auto hook = std::exchange(onMessage, {})) hook();
    }
};

TEST_F(CutReplayTest, AWindowDeletedWhileTheSetupWindowLoadsAgainEndsTheRun) {
    writeCut(range(1, 4), {2, 4});
    WingCutWindow* w = open();
    // The QPointer goes null once the window is deleted, which shows the run did not keep it
    // alive.
    const QPointer<WingCutWindow> alive(w);
    // The setup window was closed with its close box: the run loads it again,
    // and its load's message lets events run in which the cut window goes.
    setupWindow()->unloadForm();
    // Flushes the deferred delete so the setup window is really gone and BeginCut must load it
    // again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    HookedDialogs hooking;
    // The cut window is deleted inside the setup window's load message, before any byte is
    // written.
    hooking.onMessage = [w] {
        w->unloadForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    setDialogs(&hooking);
    w->BeginCut();
    // Puts the fixture's dialogs back before hooking goes out of scope.
    setDialogs(&dialogs);
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(steps().isEmpty());
    EXPECT_FALSE(CutWindow::anyCutRunning());
}

TEST_F(CutReplayTest, TheSetupWindowClosedDuringALeadMoveIsReadAfreshForTheNextOption) {
    setLeads(true, true, true, true);
    ms().Values.LeadInAmount = Currency::fromDouble(0.00025);   // 1 step
    writeCut({1}, {1});
    WingCutWindow* w = open();
    // During the horizontal lead-in the operator closes the setup window;
    // the window loaded afresh no longer asks for the vertical lead.
    hooked.hooks[1] = [this] {
        setupWindow()->unloadForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setLeads(true, true, false, true);
    };
    w->BeginCut();
    // One horizontal step in, the byte, one step back: no kYDown or kYUp.
    EXPECT_EQ(steps(), (QList<int>{kXForward, 1, kXBack}));
    EXPECT_FALSE(CutWindow::anyCutRunning());
}

} // namespace
} // namespace cutrun_test
