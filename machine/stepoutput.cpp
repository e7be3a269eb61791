#include "machine/stepoutput.h"
#include "machine/machineposition.h"
#include "machine/machinestate.h"
#include "machine/numbertext.h"
#include "machine/setupwindow.h"
#include "platform/counter.h"
#include "platform/portbases.h"
#include "platform/portio.h"
#include "platform/runtimeerror.h"
#include <cmath>
#include <exception>

namespace {
// Whole ticks, ties to even, from a product given in ten-thousandths.
int64_t roundTicks(__int128 tenThousandths) {
    __int128 q = tenThousandths / 10000;
    __int128 r = tenThousandths % 10000;
    if (r < 0) { r += 10000; q -= 1; }
    if (r > 5000 || (r == 5000 && (q & 1))) q += 1;
    if (q > INT64_MAX || q < INT64_MIN) raiseError(Err::Overflow);
    return static_cast<int64_t>(q);
}

int64_t roundHalfEvenToTicks(double v) {
    const double r = std::nearbyint(v);   // default rounding mode: ties to even
    if (!(std::fabs(r) < 9.2e18)) raiseError(Err::Overflow);
    return static_cast<int64_t>(r);
}

bool bitSet(uint8_t byte, int64_t bit) { return bit >= 0 && bit < 8 && ((byte >> bit) & 1); }

void requirePort(int16_t port) {
    if (!isParallelPortRegister(port)) raiseError(Err::PortNotSet);
}

uint64_t dataBytesSent = 0;
}

uint64_t stepsSent() { return dataBytesSent; }

bool isParallelPortRegister(int16_t address) {
    return address >= 0 && portbases::baseOfRegister(static_cast<uint16_t>(address)) != 0;
}

QString portNotSetText() { return runtimeErrorDescription(Err::PortNotSet); }

// Only the data register is written whole: every such write may step a motor.
void PortOut(int16_t port, uint8_t value) {
    requirePort(port);
    portIo().PortOut(port, value);
    ++dataBytesSent;
}
void ClrPortBit(int16_t port, uint8_t bit) { requirePort(port); portIo().ClrPortBit(port, bit); }
void SetPortBit(int16_t port, uint8_t bit) { requirePort(port); portIo().SetPortBit(port, bit); }
void NotPortBit(int16_t port, uint8_t bit) { requirePort(port); portIo().NotPortBit(port, bit); }
int16_t GetPortBit(int16_t port, uint8_t bit) { requirePort(port); return portIo().GetPortBit(port, bit); }

Currency stepDelayFor(int32_t stepsPerInch, Currency speed) {
    const double p = (Currency::fromInt(stepsPerInch) * speed).toDouble();
    // No delay exists for a zero product, and a negative one (a speed below
    // 0 typed in a setup window) would step at the top rate whatever speed
    // is shown: refuse the step before any output.
    if (p == 0.0) raiseError(Err::DivisionByZero);
    if (p < 0.0) raiseError(Err::InvalidProcedureCall);
    double t = p / 60;
    t = t / 1000;
    t = 1 / t;
    t = t - 1;
    return Currency::fromDouble(t);
}

void EmitStep(Currency speed) {
    MachineState& m = ms();
    m.Timing.StepDelayMs = stepDelayFor(m.Values.StepsPerInch, speed);
    PortOut(m.Port.DataPort, m.Motion.PortByte);
    m.Motion.StepPending = true;
    try {
        DelayMs(m.Timing.StepDelayMs);
        ClearStepBits();
        DelayMs(Currency::fromInt(1));
    } catch (...) {
        // The byte is on the pins, so the motor has stepped, whatever failed
        // after it: at the top speed the step is not counted yet when
        // clearing the step lines fails. Without a Home Position it stays
        // pending, as it does when nothing fails.
        if (m.Motion.StepPending && m.Motion.HomeIsSet) UpdatePosition();
        throw;
    }
}

void EmitCountedStep(Currency speed, int32_t& sent) {
    const uint64_t bytesBefore = dataBytesSent;
    try {
        EmitStep(speed);
    } catch (...) {
        if (dataBytesSent != bytesBefore) ++sent;
        throw;
    }
    ++sent;
}

void DelayMs(Currency msValue) {
    DelayTimer& t = ms().Timer;
    PerfCounter& counter = perfCounter();
    t.CounterFrequency = counter.frequency();
    t.CountsPerMs = roundHalfEvenToTicks(static_cast<double>(t.CounterFrequency) / 1000.0);
    t.DelayCounts = roundTicks(static_cast<__int128>(t.CountsPerMs) * msValue.raw());
    t.CounterNow = counter.now();
    t.CounterTarget = t.CounterNow + t.DelayCounts;
    if (t.CounterNow >= t.CounterTarget) return;
    do {
        if (ms().Motion.StepPending) UpdatePosition();
        t.CounterNow = counter.now();
    } while (t.CounterNow < t.CounterTarget);
}

void ClearStepBits() {
    const PortConfig& p = ms().Port;
    for (int axis : {A_X1, A_X2, A_Y1, A_Y2}) ClrPortBit(p.DataPort, p.StepBit[axis]);
}

void buildStepPatternsFrom(const ReverseBoxValues& boxes) {
    MachineState& m = ms();
    StepPatternTable& t = m.Patterns;
    const auto& step = m.Port.StepMask;
    const auto& dir = m.Port.DirMask;
    auto sum = [](int16_t a, int16_t b) {
        const int v = a + b;
        if (v > INT16_MAX || v < INT16_MIN) raiseError(Err::Overflow);
        return static_cast<int16_t>(v);
    };
    // X axes: Back is the positive direction and needs the direction bit.
    auto buildX = [&](int box, AxisB b, int16_t& fwdStep, int16_t& backStep, int16_t& fwdDir,
                      int16_t& backDir) {
        if (box == 0) {
            fwdStep = step[b]; backStep = sum(step[b], dir[b]); fwdDir = 0; backDir = dir[b];
            t.AxisReversed[b] = false;
        } else if (box == 1) {
            fwdStep = sum(step[b], dir[b]); backStep = step[b]; fwdDir = dir[b]; backDir = 0;
            t.AxisReversed[b] = true;
        }
    };
    // Y axes: Up is the positive direction.
    auto buildY = [&](int box, AxisB b, int16_t& upStep, int16_t& downStep, int16_t& upDir,
                      int16_t& downDir) {
        if (box == 0) {
            upStep = sum(step[b], dir[b]); downStep = step[b]; upDir = dir[b]; downDir = 0;
            t.AxisReversed[b] = false;
        } else if (box == 1) {
            upStep = step[b]; downStep = sum(step[b], dir[b]); upDir = 0; downDir = dir[b];
            t.AxisReversed[b] = true;
        }
    };
    buildX(boxes.X1, B_X1, t.X1ForwardStep, t.X1BackStep, t.X1ForwardDir, t.X1BackDir);
    buildX(boxes.X2, B_X2, t.X2ForwardStep, t.X2BackStep, t.X2ForwardDir, t.X2BackDir);
    buildY(boxes.Y1, B_Y1, t.Y1UpStep, t.Y1DownStep, t.Y1UpDir, t.Y1DownDir);
    buildY(boxes.Y2, B_Y2, t.Y2UpStep, t.Y2DownStep, t.Y2UpDir, t.Y2DownDir);
}

void BuildStepPatterns() {
    buildStepPatternsFrom(setupWindow()->reverseBoxes());
}

void UpdatePosition() {
    MachineState& m = ms();
    if (!m.Motion.HomeIsSet) {
        showPosition();
        return;
    }
    struct Axis { AxisA a; AxisB b; int64_t* steps; };
    AxisSteps& p = m.Motion.StepsFromHome;
    const Axis axes[] = {{A_X1, B_X1, &p.X1}, {A_Y1, B_Y1, &p.Y1}, {A_X2, B_X2, &p.X2}, {A_Y2, B_Y2, &p.Y2}};
    const uint8_t byte = m.Motion.PortByte;
    for (const Axis& axis : axes) {
        if (!bitSet(byte, m.Port.StepBit[axis.a])) continue;
        const bool dirHigh = bitSet(byte, m.Port.DirBit[axis.a]);
        const bool positive = dirHigh != m.Patterns.AxisReversed[axis.b];
        *axis.steps += positive ? 1 : -1;
    }
    showPosition();
    m.Motion.StepPending = false;
}

StepLoopScope::StepLoopScope() : exceptionsAtStart_(std::uncaught_exceptions()) {}

StepLoopScope::~StepLoopScope() {
    if (std::uncaught_exceptions() > exceptionsAtStart_) {
        try { ClearStepBits(); } catch (...) {}
    }
}
