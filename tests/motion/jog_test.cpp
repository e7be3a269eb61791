/*
 * Exercises the three jog windows against a recording port whose clock is a fixed-step counter, so
 * the bytes written, the step lines cleared and the step delay in force at each write can all be
 * checked. HookPort lets a test act at a chosen output count, and later() queues that action so it
 * reaches the window between steps. The fixture wires four axes to the data port, sets 4000 steps
 * per inch and 1 in/min, and builds the step patterns from that wiring before each test. The tests
 * cover distance jogs, interruptions, the continuous jog and its keys, the speed slider and window
 * activation.
 */
#include "machine/exclusivework.h"
#include "machine/machinestate.h"
#include "machine/stepoutput.h"
#include "motion/commonaxisjogwindow.h"
#include "motion/continuousjogwindow.h"
#include "motion/jogkeypad.h"
#include "motion/singleaxisjogwindow.h"
#include "motion/speedslider.h"
#include "platform/asxtoolbar.h"
#include "platform/counter.h"
#include "platform/timerperiod.h"
#include "tests/support/doubles.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// Calls back on every PortOut, with the number of bytes written so far, so a
// test can press Stop, move the slider or close the window in the middle of
// a given step.
class HookPort : public RecordingPort {
public:
    // Called after each byte is recorded, with the running count starting at 1 for the first byte;
    // it stays empty unless a test sets it before clicking.
    std::function<void(int)> onOut;
    QList<int64_t> delaysRaw;   // StepDelayMs of each step, as EmitStep set it
    int outs = 0;
    void PortOut(int16_t p, uint8_t value) override {
        RecordingPort::PortOut(p, value);
        // Read from the shared machine state at the moment of each write, so a speed change
        // between steps shows as a change from one entry to the next.
        delaysRaw << ms().Timing.StepDelayMs.raw();
        ++outs;
        if (onOut) onOut(outs);
    }
    // Port calls after the given number of bytes was written.
    QList<Call> callsAfterOut(int n) const {
        // The filter is checked before the count rises, so the nth out itself is left out: for n =
        // 300 the list starts with the call after the 300th out, and for n = 0 every call is
        // returned.
        int seen = 0;
        QList<Call> after;
        for (const Call& c : calls) {
            if (seen >= n) after << c;
            if (c.op == QLatin1String("out")) ++seen;
        }
        return after;
    }
};

// Runs an action in the loop's next pass of window events, as an operator's
// click or key during a step is: events do not run inside a step.
void later(std::function<void()> action) {
    // The functor only runs when the event loop next processes posted events, not at the point
    // where later() is called.
    QMetaObject::invokeMethod(qApp, std::move(action), Qt::QueuedConnection);
}

class JogTest : public WirebenchTest {
protected:
    void SetUp() override {
        WirebenchTest::SetUp();
        // Port tick reads come from the fixture counter, so busy waits advance by a fixed amount
        // per read instead of by wall-clock time.
        hook.tickSource = &counter;
        setPortIo(&hook);
        counter.setStep(100000);   // 0.1 ms per read keeps the busy waits short
        // The default wiring: X1 dir/step on pins 2/3, Y1 on 4/5, X2 on 6/7, Y2 on 8/9.
        MachineState& m = ms();
        m.Port.DataPort = 0x378;
        m.Port.ControlPort = 0x37A;
        // The bit lists are ordered X1, X2, Y1, Y2, but the masks are ordered X1, Y1, X2, Y2. Each
        // mask is 1 shifted by its bit; for example, X2's step bit 5 gives mask 32.
        m.Port.StepBit = {1, 5, 3, 7};       // X1, X2, Y1, Y2
        m.Port.DirBit = {0, 4, 2, 6};
        m.Port.StepMask = {2, 8, 32, 128};   // X1, Y1, X2, Y2
        m.Port.DirMask = {1, 4, 16, 64};
        m.Values.StepsPerInch = 4000;
        m.Values.SpeedSliderMax = 30;
        m.Timing.MoveSpeed = Currency::fromInt(1);
        m.Motion.HomeIsSet = true;
        // Patterns are derived from the masks above, so this call must come after them; the
        // refusal test calls it again after changing the masks.
        buildStepPatternsFrom({});
    }

    // Returns the values of the "clr" calls in call order and skips every other op.
    static QList<uint8_t> clearedBits(const QList<RecordingPort::Call>& calls) {
        QList<uint8_t> bits;
        for (const auto& c : calls)
            if (c.op == QLatin1String("clr")) bits << c.value;
        return bits;
    }

    HookPort hook;
    // The order in which one clear pass visits the step bits, matching the StepBit setup: X1, X2,
    // Y1, Y2.
    const QList<uint8_t> stepBitsInClearOrder{1, 5, 3, 7};
};

// --- distance jogs ---

TEST_F(JogTest, EighthInchBackIsFiveHundredStepsOfX1BackAfterTheStepLinesAreCleared) {
    SingleAxisJogWindow* f = singleAxisJogWindow();
    // 0.125 in at 4000 steps per inch gives 500 steps of X1 Back.
    f->Command2->click();

    EXPECT_EQ(ms().Motion.MoveStepCount, 500);
    ASSERT_EQ(hook.outBytes().size(), 500);
    // 3 is the X1 step mask 2 plus the X1 direction mask 1.
    for (uint8_t b : hook.outBytes()) ASSERT_EQ(b, 3);   // X1 step + X1 direction
    // ClearStepBits before the first byte, then four clears after every step.
    ASSERT_GE(hook.calls.size(), 5);
    EXPECT_EQ(clearedBits(hook.calls.mid(0, 4)), stepBitsInClearOrder);
    EXPECT_EQ(hook.calls[4].op, QStringLiteral("out"));
    // Four clears before the first step, then one pass of four after each of the 500 steps.
    EXPECT_EQ(hook.count(QStringLiteral("clr")), 4 + 500 * 4);
    EXPECT_EQ(ms().Motion.PortByte, 3);
    EXPECT_EQ(ms().Motion.StepsFromHome.X1, 500);
    EXPECT_FALSE(f->loopRunning());
}

TEST_F(JogTest, TravelsBecomeStepCountsWithHalvesToEvenAndBadTravelsStepNothing) {
    // At 2 steps per inch each travel in inches doubles, so the .25 and .75 cases land on exact
    // halves and show rounding to even.
    ms().Values.StepsPerInch = 2;
    struct Case { const char* travel; int32_t count; int outs; };
    const Case cases[] = {
        {"1.25", 2, 2},     // 2.5 steps
        {"1.75", 4, 4},     // 3.5 steps
        {"", 0, 0},
        {"abc", 0, 0},
        {"0", 0, 0},
        {"-.125", 0, 0},    // -0.25 rounds to 0
        {"-3", -6, 0},
        {"2 inches", 4, 4}, // the leading number counts
    };
    SingleAxisJogWindow* f = singleAxisJogWindow();
    for (const Case& c : cases) {
        // Clearing the calls per case makes the first four calls that case's own initial clear.
        hook.calls.clear();
        ms().Motion.PortByte = 0;
        f->Text2->setText(QString::fromLatin1(c.travel));
        f->Command5->click();   // Y1 Down
        EXPECT_EQ(ms().Motion.MoveStepCount, c.count) << c.travel;
        EXPECT_EQ(hook.outBytes().size(), c.outs) << c.travel;
        EXPECT_EQ(clearedBits(hook.calls.mid(0, 4)), stepBitsInClearOrder) << c.travel;
        // PortByte is set even when nothing steps; for example, "-3" gives a count of -6 but
        // writes no bytes.
        EXPECT_EQ(ms().Motion.PortByte, 8) << c.travel;   // Y1 step alone
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(JogTest, EveryButtonOfTheTwoDistanceWindowsOutputsItsPattern) {
    ms().Values.StepsPerInch = 8;   // ".125" is one step
    SingleAxisJogWindow* f3 = singleAxisJogWindow();
    // Each byte is the axis step mask, plus the direction mask when that direction sets it: Y1 Up
    // 12 = 8 + 4, X2 Back 48 = 32 + 16, Y2 Down is 128 alone.
    const std::pair<QPushButton*, uint8_t> single[] = {
        {f3->Command2, 3}, {f3->Command3, 2}, {f3->Command4, 12}, {f3->Command5, 8},
        {f3->Command6, 48}, {f3->Command7, 32}, {f3->Command8, 192}, {f3->Command9, 128},
    };
    for (const auto& [button, byte] : single) {
        hook.calls.clear();
        button->click();
        EXPECT_EQ(hook.outBytes(), QList<uint8_t>{byte}) << button->objectName().toStdString();
    }
    CommonAxisJogWindow* f4 = commonAxisJogWindow();
    // Common-axis buttons drive both towers at once: Back 51 = 3 + 48, Up 204 = 12 + 192, Down 136
    // = 8 + 128.
    const std::pair<QPushButton*, uint8_t> common[] = {
        {f4->Command2, 3 + 48}, {f4->Command3, 2 + 32}, {f4->Command4, 204}, {f4->Command5, 8 + 128},
    };
    for (const auto& [button, byte] : common) {
        hook.calls.clear();
        button->click();
        EXPECT_EQ(hook.outBytes(), QList<uint8_t>{byte}) << button->objectName().toStdString();
    }
}

TEST_F(JogTest, StopDuringTheThreeHundredthStepLetsThatStepCompleteAndNoOther) {
    SingleAxisJogWindow* f = singleAxisJogWindow();
    hook.onOut = [&](int n) {
        // Queued during the 300th step, the Stop is only seen once that step is over.
        if (n == 300) later([&] { f->asxToolbar1->ButtonClick(1); });   // Stop
    };
    f->Command2->click();

    EXPECT_EQ(hook.outs, 300);
    EXPECT_EQ(f->stop_flag, 1);
    // The step that was under way still runs its four-line clear after the Stop arrives.
    EXPECT_EQ(clearedBits(hook.callsAfterOut(300)), stepBitsInClearOrder);
    EXPECT_FALSE(f->loopRunning());
}

TEST_F(JogTest, DoneDuringADistanceJogHidesTheWindowAndEndsAfterTheStepInProgress) {
    CommonAxisJogWindow* f = commonAxisJogWindow();
    f->showForm();
    ASSERT_TRUE(f->isFormVisible());
    hook.onOut = [&](int n) {
        if (n == 10) later([&] { f->asxToolbar1->ButtonClick(2); });   // Done
    };
    f->Command4->click();

    EXPECT_EQ(hook.outs, 10);
    EXPECT_FALSE(f->isFormVisible());
    // Done hides the window but keeps it loaded, and the travel field keeps its design value.
    EXPECT_TRUE(commonAxisJogWindowLoaded());
    EXPECT_EQ(f->Text2->text(), QStringLiteral(".125"));
}

TEST_F(JogTest, ASliderChangeDuringAJogTakesEffectAtTheNextStep) {
    SingleAxisJogWindow* f = singleAxisJogWindow();
    f->Form_Activate();
    // A speed of 1 in/min shows as slider value 2, because the slider value is twice the speed.
    ASSERT_EQ(f->Slider1->value(), 2);
    hook.onOut = [&](int n) {
        // Value 20 halves to 10 in/min. It is queued during step 3, so steps 4 to 8 use the new
        // delay.
        if (n == 3) later([&] { f->Slider1->setValue(20); });
    };
    // 0.002 in at 4000 steps per inch gives 8 steps.
    f->Text1->setText(QStringLiteral(".002"));   // 8 steps
    f->Command3->click();

    ASSERT_EQ(hook.delaysRaw.size(), 8);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(hook.delaysRaw[i], 140000) << i;   // 14 ms at 1 in/min
    for (int i = 3; i < 8; ++i) EXPECT_EQ(hook.delaysRaw[i], 5000) << i;     // 0.5 ms at 10 in/min
    EXPECT_EQ(ms().Timing.MoveSpeed, Currency::fromInt(10));
    EXPECT_EQ(f->Label12->text(), QStringLiteral("10"));
}

TEST_F(JogTest, TravelsAndPatternsThatCannotBeSteppedAreRefusedWithAMessage) {
    SingleAxisJogWindow* f = singleAxisJogWindow();
    // 4e9 steps; a travel beyond any number; and one whose reading alone overflows.
    for (const char* travel : {"1e6", "-1e6", "1e400"}) {
        dialogs.shown.clear();
        f->Text1->setText(QString::fromLatin1(travel));
        f->Command2->click();
        EXPECT_TRUE(hook.calls.isEmpty()) << travel;
        ASSERT_EQ(dialogs.messages().size(), 1) << travel;
        EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("too long for one jog"))) << travel;
    }
    dialogs.shown.clear();

    // Both towers' Y lines on pins 8 and 9: Up sums to 192 + 192.
    ms().Port.StepMask = {2, 128, 32, 128};
    ms().Port.DirMask = {1, 64, 16, 64};
    buildStepPatternsFrom({});
    commonAxisJogWindow()->Command4->click();
    // The refusal comes before any port call, including the initial clear.
    EXPECT_TRUE(hook.calls.isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("384")));
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("Machine Setup")));
}

TEST_F(JogTest, ASecondJogTakesOverFromTheRunningOneWithoutNesting) {
    SingleAxisJogWindow* f = singleAxisJogWindow();
    // 0.001 in at 4000 steps per inch gives 4 steps; X2 Forward writes the X2 step 32 with no
    // direction bit.
    f->Text3->setText(QStringLiteral(".001"));   // 4 steps of X2
    hook.onOut = [&](int n) {
        if (n == 10) later([&] { f->Command7->click(); });   // X2 Forward while X1 Back runs
    };
    f->Command2->click();

    const QList<uint8_t> bytes = hook.outBytes();
    ASSERT_EQ(bytes.size(), 14);   // the first jog gives way and never resumes
    for (int i = 0; i < 10; ++i) EXPECT_EQ(bytes[i], 3);
    for (int i = 10; i < 14; ++i) EXPECT_EQ(bytes[i], 32);
    // The new jog starts as a jog does: step lines cleared, its own count.
    EXPECT_EQ(clearedBits(hook.callsAfterOut(10)).mid(0, 8),
              stepBitsInClearOrder + stepBitsInClearOrder);
    EXPECT_EQ(ms().Motion.MoveStepCount, 4);
    EXPECT_FALSE(f->loopRunning());
}

// A jog of another window asked for in this jog's events would interleave
// its steps with this one's: it is refused, naming the jog that runs.
TEST_F(JogTest, AJogOfAnotherWindowAskedInTheEventsIsRefusedAndThisJogGoesOn) {
    SingleAxisJogWindow* f3 = singleAxisJogWindow();
    CommonAxisJogWindow* f4 = commonAxisJogWindow();
    // 0.0025 in at 4000 steps per inch gives 10 steps.
    f3->Text1->setText(QStringLiteral(".0025"));   // 10 steps
    f4->Text2->setText(QStringLiteral(".001"));    // 4 steps
    hook.onOut = [&](int n) {
        if (n == 5) later([&] { f4->Command4->click(); });
    };
    f3->Command2->click();
    // All ten X1 Back bytes go out, and none of f4's 204 pattern is interleaved.
    EXPECT_EQ(hook.outBytes(), QList<uint8_t>(10, 3));
    EXPECT_EQ(dialogs.messages(), QStringList{ExclusiveWork::refusalText(QStringLiteral("A jog"), WorkKind::Jog,
                                                                         f3->windowTitle())});
}

TEST_F(JogTest, AStopThatFollowsASecondJogRequestWins) {
    SingleAxisJogWindow* f = singleAxisJogWindow();
    hook.onOut = [&](int n) {
        if (n != 10) return;
        // Both actions are queued in order, so the second jog request is processed before the
        // Stop.
        later([&] { f->Command3->click(); });
        later([&] { f->asxToolbar1->ButtonClick(1); });
    };
    f->Command2->click();
    // No byte of Command3's jog goes out: the count stays at the 10 written before the queued
    // actions ran.
    EXPECT_EQ(hook.outs, 10);
}

TEST_F(JogTest, ClosingAJogWindowDuringAJogStopsItAndUnloadsItAfterTheLoop) {
    // A QPointer lets the test check the window was deleted without keeping a dangling pointer.
    QPointer<SingleAxisJogWindow> f = singleAxisJogWindow();
    f->showForm();
    hook.onOut = [&](int n) {
        if (n == 10) later([&] { f->close(); });
    };
    f->Command2->click();

    EXPECT_EQ(hook.outs, 10);
    EXPECT_FALSE(singleAxisJogWindowLoaded());
    // Runs the pending deleteLater so the QPointer can become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}

TEST_F(JogTest, UnloadingEveryWindowDuringAJogEndsTheLoopWithoutTouchingTheDeletedWindow) {
    QPointer<ContinuousJogWindow> f = continuousJogWindow();
    hook.onOut = [&](int n) {
        // This unloads f itself, so the loop must finish without reading the deleted window.
        if (n == 5) later([] { unloadAllForms(); });
    };
    f->Command2->click();
    // At most one step beyond the one under way when the unload runs.
    EXPECT_LE(hook.outs, 6);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}

TEST_F(JogTest, ARunTimeErrorInAJogIsReportedAndLeavesTheWindowReadyForTheNext) {
    ContinuousJogWindow* f = continuousJogWindow();
    // With data port 0 the click raises a run-time error, which is shown as a dialog instead of
    // escaping.
    ms().Port.DataPort = 0;
    f->Command1->click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Run-time error")));
    // The error leaves the loop marked as not running, so the next click can start a jog.
    EXPECT_FALSE(f->loopRunning());

    ms().Port.DataPort = 0x378;
    hook.onOut = [&](int n) {
        if (n == 2) later([&] { f->Command6->click(); });
    };
    f->Command1->click();
    // Two steps before Command6 is processed, plus the one more step a continuous jog always
    // writes after stopping.
    EXPECT_EQ(hook.outs, 3);
}

// --- the continuous jog ---

TEST_F(JogTest, AContinuousJogOutputsOneMoreStepAfterAStopButtonOrTheClearKey) {
    ContinuousJogWindow* f = continuousJogWindow();
    hook.onOut = [&](int n) {
        if (n == 5) later([&] { f->Command8->click(); });
    };
    f->Command1->click();   // X Axis Forward
    // Five bytes plus the one extra after the stop give six. 34 is the X1 step 2 plus the X2 step
    // 32, because Forward sets no direction bit.
    EXPECT_EQ(hook.outBytes(), QList<uint8_t>(6, 2 + 32));
    EXPECT_EQ(clearedBits(hook.calls.mid(0, 4)), stepBitsInClearOrder);

    // Resetting the counts makes onOut numbers count from the start of the second jog.
    hook.calls.clear();
    hook.outs = 0;
    hook.onOut = [&](int n) {
        if (n == 40) later([&] { QTest::keyClick(f->Picture1, Qt::Key_Clear); });
    };
    f->Command3->click();   // Y Axis Up
    // The Clear key at the 40th byte also lets one more step out; 204 is both towers' Y step plus
    // direction, 12 + 192.
    EXPECT_EQ(hook.outBytes(), QList<uint8_t>(41, 204));
}

TEST_F(JogTest, ArrowKeysRunTheirJogsAndChangeDirectionWhileRunning) {
    ContinuousJogWindow* f = continuousJogWindow();
    hook.onOut = [&](int n) {
        auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods = {}) {
            // k and mods are captured by value because the queued lambda runs after this call to
            // key has returned.
            later([&, k, mods] { QTest::keyClick(f->Picture1, k, mods); });
        };
        if (n == 3) key(Qt::Key_Right, Qt::ShiftModifier);   // X Axis Back
        if (n == 5) key(Qt::Key_Right);                      // the held key's repeat
        if (n == 8) key(Qt::Key_Down);
        if (n == 10) key(Qt::Key_A);                         // no jog key
        if (n == 11) later([&] { f->asxToolbar1->ButtonClick(1); });   // Done
    };
    QTest::keyClick(f->Picture1, Qt::Key_Left);   // X Axis Forward
    // A new direction takes over before the next step: nothing more goes out
    // the old way. Done still lets one more step out.
    const QList<uint8_t> expected{34, 34, 34, 51, 51, 51, 51, 51, 136, 136, 136, 136};
    EXPECT_EQ(hook.outBytes(), expected);
    EXPECT_FALSE(f->loopRunning());
}

TEST_F(JogTest, KeyCodesOfTheKeyPad) {
    EXPECT_EQ(JogKeyPad::keyCode(Qt::Key_Clear), 12);
    EXPECT_EQ(JogKeyPad::keyCode(Qt::Key_Left), 37);
    EXPECT_EQ(JogKeyPad::keyCode(Qt::Key_Up), 38);
    EXPECT_EQ(JogKeyPad::keyCode(Qt::Key_Right), 39);
    EXPECT_EQ(JogKeyPad::keyCode(Qt::Key_Down), 40);
    // Keys outside the pad map to 0.
    EXPECT_EQ(JogKeyPad::keyCode(Qt::Key_5), 0);
    EXPECT_EQ(JogKeyPad::keyCode(Qt::Key_Space), 0);
}

TEST_F(JogTest, TheKeyPadIsYellowExactlyWhileItHasTheFocus) {
    ContinuousJogWindow* f = continuousJogWindow();
    f->showForm();
    // Picture1 can only report focus while its window is the active window.
    QApplication::setActiveWindow(f->frame());
    f->Form_Activate();
    ASSERT_TRUE(f->Picture1->hasFocus());
    EXPECT_EQ(f->Picture1->backColor(), QColor(255, 255, 192));

    f->Slider1->setFocus();
    // When focus moves to the slider, the pad returns to the window background.
    EXPECT_EQ(f->Picture1->backColor(), JogKeyPad::windowBackground());

    hook.onOut = [&](int n) {
        if (n == 2) later([&] { f->Command7->click(); });
    };
    f->Command4->click();
    // After Command7 stops the jog started by Command4, focus is back on the pad and it is yellow
    // again.
    EXPECT_TRUE(f->Picture1->hasFocus());
    EXPECT_EQ(f->Picture1->backColor(), QColor(255, 255, 192));
}

// --- speed slider, activation ---

TEST_F(JogTest, ActivationShowsMoveSpeedOnTheSliderWithoutChangingIt) {
    // Each case gives the speed, the slider maximum, the expected slider value (twice the speed,
    // rounded half to even and clamped to the slider range) and the expected label text.
    struct Case { double speed; int16_t max; int value; const char* label; };
    const Case cases[] = {
        {7.5, 30, 15, "7.5"},
        {1, 30, 2, "1"},
        {0.01, 30, 1, "0.01"},   // below the slider: shown at its low end
        {20, 30, 30, "20"},      // above the maximum after a settings change
        {2.25, 30, 4, "2.25"},   // 4.5 rounds to even
    };
    CommonAxisJogWindow* f = commonAxisJogWindow();
    for (const Case& c : cases) {
        ms().Timing.MoveSpeed = Currency::fromDouble(c.speed);
        ms().Values.SpeedSliderMax = c.max;
        f->Form_Activate();
        // Deactivating after each case gives back the timer request taken by activation.
        f->Form_Deactivate();
        EXPECT_EQ(f->Slider1->maximum(), c.max) << c.speed;
        EXPECT_EQ(f->Slider1->value(), c.value) << c.speed;
        EXPECT_EQ(f->Label6->text(), QString::fromLatin1(c.label)) << c.speed;
        // Showing a clamped or rounded value on the slider does not write it back into MoveSpeed.
        EXPECT_EQ(ms().Timing.MoveSpeed, Currency::fromDouble(c.speed));
    }
}

TEST_F(JogTest, MovingTheSliderSetsMoveSpeedToHalfItsValue) {
    ContinuousJogWindow* f = continuousJogWindow();
    ms().Timing.MoveSpeed = Currency::fromDouble(0.01);
    f->Form_Activate();
    // 15 / 2 gives 7.5 in/min.
    f->Slider1->setValue(15);
    EXPECT_EQ(ms().Timing.MoveSpeed, Currency::fromDouble(7.5));
    EXPECT_EQ(f->Label1->text(), QStringLiteral("7.5"));
    f->Slider1->setValue(16);
    // 16 / 2 gives 8, shown without a decimal part.
    EXPECT_EQ(f->Label1->text(), QStringLiteral("8"));
    f->Slider1->setValue(0);   // the slider's low end is 0.5 in/min, never 0
    EXPECT_EQ(ms().Timing.MoveSpeed, Currency::fromDouble(0.5));
    f->Form_Deactivate();
}

TEST_F(JogTest, ActivationPlacesTheWindowAndPairsTheTimerResolution) {
    // The depth is compared relative to its starting value, so the test does not depend on what
    // earlier tests left behind.
    const int depth = timerPeriodDepth();
    SingleAxisJogWindow* f = singleAxisJogWindow();
    f->showForm();
    f->frame()->move(300, 300);
    f->Form_Activate();
    EXPECT_EQ(f->frame()->pos(), QPoint(102, 115));   // 0.1 x 1024, 0.15 x 768
    // Activation takes one timer-period request, and deactivation returns it.
    EXPECT_EQ(timerPeriodDepth(), depth + 1);
    f->Form_Deactivate();
    EXPECT_EQ(timerPeriodDepth(), depth);

    f->Form_Activate();
    f->close();   // unloading while active gives the resolution back too
    EXPECT_EQ(timerPeriodDepth(), depth);
}

TEST_F(JogTest, WindowsShowTheirDesignTexts) {
    SingleAxisJogWindow* f3 = singleAxisJogWindow();
    EXPECT_EQ(f3->windowTitle(), QStringLiteral("Single Axis Manual Control"));
    // All four travel fields start at .125, which is 500 steps at 4000 steps per inch.
    for (QLineEdit* t : {f3->Text1, f3->Text2, f3->Text3, f3->Text4}) EXPECT_EQ(t->text(), QStringLiteral(".125"));
    EXPECT_EQ(f3->asxToolbar1->ButtonCaption(1), QStringLiteral("Stop"));
    EXPECT_EQ(f3->asxToolbar1->ButtonToolTip(1), QStringLiteral("Stop Movement"));
    EXPECT_EQ(f3->asxToolbar1->ButtonCaption(2), QStringLiteral("Done"));
    EXPECT_EQ(f3->Slider1->minimum(), 1);
    EXPECT_EQ(f3->Slider1->maximum(), 30);
    EXPECT_EQ(f3->Slider1->pageStep(), 4);
    EXPECT_EQ(commonAxisJogWindow()->windowTitle(), QStringLiteral("Common Axis Control"));
    ContinuousJogWindow* f15 = continuousJogWindow();
    EXPECT_EQ(f15->windowTitle(), QStringLiteral("Manual Control"));
    // The continuous window's Done is toolbar button 1, while the single-axis window uses 1 for
    // Stop and 2 for Done.
    EXPECT_EQ(f15->asxToolbar1->ButtonCaption(1), QStringLiteral("Done"));
    EXPECT_EQ(f15->asxToolbar1->ButtonToolTip(1), QStringLiteral("Completed Manual Move"));
    EXPECT_EQ(f15->Command5->text(), QStringLiteral("Stop"));
    EXPECT_EQ(f15->Picture1->backColor(), JogKeyPad::windowBackground());
}

}  // namespace
