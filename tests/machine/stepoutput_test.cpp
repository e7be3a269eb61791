#include "machine/machineposition.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "machine/stepoutput.h"
#include "platform/runtimeerror.h"
#include "tests/support/doubles.h"
#include "tests/support/failingport.h"

namespace {

// The default wiring: X1 dir/step on pins 2/3, Y1 on 4/5, X2 on 6/7, Y2 on 8/9.
void wireDefaultPins(int32_t stepsPerInch = 4000) {
    MachineState& m = ms();
    m.Port.DataPort = 0x378;
    m.Port.ControlPort = 0x37A;
    // order A: X1, X2, Y1, Y2
    m.Port.StepBit = {1, 5, 3, 7};
    m.Port.DirBit = {0, 4, 2, 6};
    // order B: X1, Y1, X2, Y2
    m.Port.StepMask = {2, 8, 32, 128};
    m.Port.DirMask = {1, 4, 16, 64};
    m.Values.StepsPerInch = stepsPerInch;
    buildStepPatternsFrom({});
}

Currency cur(double v) { return Currency::fromDouble(v); }

class StepOutputTest : public WirebenchTest {};

TEST_F(StepOutputTest, StepDelayFollowsTheDocumentedArithmetic) {
    struct Case { int32_t spi; double speed; int64_t rawDelay; };
    const Case cases[] = {
        {4000, 1, 140000}, {4000, 0.5, 290000}, {3937, 1, 142400},
        {4000, 2, 65000}, {4000, 15, 0}, {4000, 30, -5000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepDelayFor(c.spi, cur(c.speed)).raw(), c.rawDelay) << c.spi << " x " << c.speed;
}

TEST_F(StepOutputTest, ZeroSpeedIsRefusedBeforeAnythingIsWritten) {
    wireDefaultPins();
    try {
        EmitStep(Currency());
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 11);
    }
    EXPECT_TRUE(port.calls.isEmpty());
}

TEST_F(StepOutputTest, PortCallsWithoutAPortAreRefused) {
    wireDefaultPins();
    ms().Port.DataPort = 0;
    try {
        EmitStep(cur(1));
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), Err::PortNotSet);
        EXPECT_TRUE(e.description().contains(QStringLiteral("Machine Setup")));
    }
    EXPECT_TRUE(port.calls.isEmpty());
    EXPECT_THROW(ClrPortBit(0x100, 1), RuntimeError);
    EXPECT_THROW(GetPortBit(0x37B, 1), RuntimeError);
}

TEST_F(StepOutputTest, TheGuardLetsThroughTheThreeRegistersOfEachStandardPortOnly) {
    for (int base : {0x378, 0x278, 0x3BC}) {
        for (int reg = 0; reg < 3; ++reg)
            EXPECT_TRUE(isParallelPortRegister(static_cast<int16_t>(base + reg))) << std::hex << base + reg;
        EXPECT_FALSE(isParallelPortRegister(static_cast<int16_t>(base - 1))) << std::hex << base - 1;
        EXPECT_FALSE(isParallelPortRegister(static_cast<int16_t>(base + 3))) << std::hex << base + 3;
    }
    EXPECT_FALSE(isParallelPortRegister(0));
    // A base address read back as a negative Integer is no port.
    EXPECT_FALSE(isParallelPortRegister(static_cast<int16_t>(0x8378)));
}

TEST_F(StepOutputTest, OneStepWritesTheByteThenClearsTheFourStepBitsAfterTheHighTime) {
    wireDefaultPins();
    ms().Motion.HomeIsSet = true;
    ms().Motion.PortByte = static_cast<uint8_t>(ms().Patterns.X1BackStep);
    EmitStep(cur(1));

    ASSERT_EQ(port.calls.size(), 5);
    EXPECT_EQ(port.calls[0].op, QStringLiteral("out"));
    EXPECT_EQ(port.calls[0].port, 0x378);
    EXPECT_EQ(port.calls[0].value, 3);
    const uint8_t clearOrder[] = {1, 5, 3, 7};   // X1, X2, Y1, Y2 step bits
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(port.calls[1 + i].op, QStringLiteral("clr"));
        EXPECT_EQ(port.calls[1 + i].value, clearOrder[i]);
    }
    // 14 ms of high time at 1000 ticks per read and 1e6 ticks per ms.
    const int64_t high = port.calls[1].tick - port.calls[0].tick;
    EXPECT_GE(high, 14000000);
    EXPECT_LT(high, 14000000 + 3000);
    EXPECT_EQ(ms().Timing.StepDelayMs.raw(), 140000);
    EXPECT_FALSE(ms().Motion.StepPending);
    EXPECT_EQ(ms().Motion.StepsFromHome.X1, 1);
    EXPECT_EQ(ms().Motion.PortByte, 3) << "the byte stays as the loop set it";
}

TEST_F(StepOutputTest, WaitReadsTheCounterUntilTheTargetAndCountsThePendingStepOnce) {
    wireDefaultPins();
    counter.setStep(250000);   // a quarter millisecond per read
    ms().Motion.HomeIsSet = true;
    ms().Motion.StepPending = true;
    ms().Motion.PortByte = 2;
    DelayMs(cur(1));
    // One read sets the target, then four passes reach it.
    EXPECT_EQ(counter.reads(), 5);
    EXPECT_EQ(ms().Motion.StepsFromHome.X1, -1);

    const int64_t before = counter.reads();
    DelayMs(Currency());
    DelayMs(cur(-3));
    EXPECT_EQ(counter.reads() - before, 2) << "no wait: one read each";
}

TEST_F(StepOutputTest, AtTopSpeedTheStepIsCountedInTheLowTimeWait) {
    wireDefaultPins();
    ms().Motion.HomeIsSet = true;
    ms().Motion.PortByte = static_cast<uint8_t>(ms().Patterns.Y1UpStep);
    EmitStep(cur(15));
    EXPECT_EQ(ms().Timing.StepDelayMs.raw(), 0);
    EXPECT_EQ(ms().Motion.StepsFromHome.Y1, 1);
    // Clearing the step bits followed the byte with no wait between.
    EXPECT_EQ(port.calls[1].tick - port.calls[0].tick, 1000);
}

// The port gives out at each write of one step in turn (its byte, then the
// four step lines cleared), at 1 in/min and at the top speed, where no high
// time is waited and the step would be counted only after its lines are
// low. A step whose byte reached the port has moved the motor: it is in
// the position, the readout and the loop's count; one whose byte did not
// go out is in none of them.
TEST_F(StepOutputTest, AStepCountsOnceItsByteReachedThePortWhateverFailsAfter) {
    for (const double speed : {1.0, 15.0}) {
        for (int failAt = 1; failAt <= 5; ++failAt) {
            SCOPED_TRACE(testing::Message() << speed << " in/min, write " << failAt);
            resetMachineState();
            wireDefaultPins();
            setStatusPanel(MainWindowLink::PositionPanel, QString());
            ms().Motion.HomeIsSet = true;
            ms().Motion.PortByte = static_cast<uint8_t>(ms().Patterns.X1BackStep);
            FailingPort failing;
            failing.failAtWrite = failAt;
            setPortIo(&failing);
            int32_t sent = 7;
            try {
                EmitCountedStep(cur(speed), sent);
                ADD_FAILURE() << "no error";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number(), 68);
            }
            setPortIo(&port);
            const int wentOut = failing.count(QStringLiteral("out"));
            EXPECT_EQ(wentOut, failAt == 1 ? 0 : 1);
            EXPECT_EQ(sent, 7 + wentOut);
            EXPECT_EQ(ms().Motion.StepsFromHome.X1, wentOut);
            EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel).startsWith(QStringLiteral("X1, Y1 = 000.00025,")),
                      wentOut == 1);
        }
    }
}

TEST_F(StepOutputTest, WithoutHomeEveryPassRewritesTheMessageAndNothingMoves) {
    wireDefaultPins();
    setStatusPanel(MainWindowLink::PositionPanel, QStringLiteral("stale"));
    ms().Motion.PortByte = static_cast<uint8_t>(ms().Patterns.X1BackStep);
    EmitStep(cur(1));
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel), QStringLiteral("Home Position has not been Set"));
    EXPECT_TRUE(ms().Motion.StepPending);
    EXPECT_EQ(ms().Motion.StepsFromHome.X1, 0);
}

TEST_F(StepOutputTest, PositionFollowsStepAndDirectionBitsOfTheWrittenByte) {
    wireDefaultPins();
    ms().Motion.HomeIsSet = true;
    const StepPatternTable& t = ms().Patterns;
    ms().Motion.PortByte = static_cast<uint8_t>(t.X1BackStep + t.Y2DownStep);
    ms().Motion.StepPending = true;
    UpdatePosition();
    EXPECT_EQ(ms().Motion.StepsFromHome, (AxisSteps{1, 0, 0, -1}));
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel),
              QStringLiteral("X1, Y1 = 000.00025, 000.00000   X2, Y2 = 000.00000, -000.00025"));
    EXPECT_FALSE(ms().Motion.StepPending);
}

TEST_F(StepOutputTest, AReversedAxisMovesPositiveOnALowDirectionBit) {
    wireDefaultPins();
    buildStepPatternsFrom({1, 0, 0, 0});
    const StepPatternTable& t = ms().Patterns;
    EXPECT_EQ(t.X1BackStep, 2) << "direction bit low for Back";
    EXPECT_EQ(t.X1ForwardStep, 3);
    EXPECT_EQ(t.X1ForwardDir, 1);
    EXPECT_EQ(t.X1BackDir, 0);
    EXPECT_TRUE(t.AxisReversed[B_X1]);
    ms().Motion.HomeIsSet = true;
    ms().Motion.PortByte = static_cast<uint8_t>(t.X1BackStep);
    UpdatePosition();
    EXPECT_EQ(ms().Motion.StepsFromHome.X1, 1);
}

TEST_F(StepOutputTest, PatternTableForTheDefaultPinsAndAGrayedBox) {
    wireDefaultPins();
    const StepPatternTable& t = ms().Patterns;
    EXPECT_EQ(t.Y1UpStep + t.Y2UpStep, 204);
    EXPECT_EQ(t.X2BackStep, 48);
    EXPECT_EQ(t.X2ForwardStep, 32);
    EXPECT_EQ(t.Y2DownDir, 0);
    EXPECT_EQ(t.Y2UpDir, 64);

    resetMachineState();
    wireDefaultPins();
    ms().Patterns = StepPatternTable{};
    buildStepPatternsFrom({2, 0, 2, 0});
    EXPECT_EQ(t.X1BackStep, 0) << "grayed: left as it was";
    EXPECT_EQ(t.X2BackStep, 0);
    EXPECT_EQ(t.Y1UpStep, 12);
}

TEST_F(StepOutputTest, PatternsAreSumsSoASharedPinCarries) {
    wireDefaultPins();
    ms().Port.StepMask[B_X1] = 1;   // step and direction both on pin 2
    ms().Port.DirMask[B_X1] = 1;
    buildStepPatternsFrom({});
    EXPECT_EQ(ms().Patterns.X1BackStep, 2);
}

// Counted in whole steps: a sum of 0.00025 in per step in a 32-bit float
// would read 000.99997 after 4000 steps and 009.99741 after 40000.
TEST_F(StepOutputTest, PositionIsCountedInWholeStepsAndShownExactly) {
    wireDefaultPins();
    ms().Motion.HomeIsSet = true;
    ms().Motion.PortByte = static_cast<uint8_t>(ms().Patterns.X1BackStep);
    for (int i = 0; i < 4000; ++i) UpdatePosition();
    EXPECT_EQ(ms().Motion.StepsFromHome.X1, 4000);
    EXPECT_TRUE(statusPanel(MainWindowLink::PositionPanel).startsWith(QStringLiteral("X1, Y1 = 001.00000,")));
    for (int i = 4000; i < 40000; ++i) UpdatePosition();
    EXPECT_EQ(ms().Motion.StepsFromHome.X1, 40000);
    EXPECT_TRUE(statusPanel(MainWindowLink::PositionPanel).startsWith(QStringLiteral("X1, Y1 = 010.00000,")));
}

TEST_F(StepOutputTest, AnErrorLeavingAStepLoopBringsTheStepLinesLow) {
    wireDefaultPins();
    try {
        StepLoopScope loop;
        PortOut(0x378, 0xFF);
        raiseError(Err::Overflow);
    } catch (const RuntimeError&) {
    }
    EXPECT_EQ(port.count(QStringLiteral("clr")), 4);
    EXPECT_EQ(port.registers.value(0x378), 0xFF & ~0xAA);

    port.calls.clear();
    { StepLoopScope quiet; }
    EXPECT_TRUE(port.calls.isEmpty()) << "a loop that ends normally clears nothing extra";
}

}  // namespace
