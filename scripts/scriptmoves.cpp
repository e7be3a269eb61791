/*
 * Carries out the move, angle, pause and speed instructions on the shared machine state, each
 * through runInstruction so that a runtime error ends only its own line. The step loops set the
 * port pattern, emit a step at the slider's shown speed, let window events run, and end once
 * stop_flag reads 1. movePattern maps axis and direction words to pattern bytes, and an angled
 * move adds the minor axis pattern to the major one on the steps AngleInterleave marks.
 */
#include "machine/machinestate.h"
#include "machine/stepoutput.h"
#include "machine/vbconv.h"
#include "motion/speedslider.h"
#include "platform/runtimeerror.h"
#include "scripts/angleinterleave.h"
#include "scripts/scriptwindow.h"
#include "scripts/scriptrunner.h"

namespace {

// Combines two step patterns by adding them with addInteger and narrowing the sum with CByte.
uint8_t byteSum(int16_t a, int16_t b) { return CByte(addInteger(a, b)); }

// A two-motor axis word ("x", "y") gives the sum of both motors' patterns, and a one-motor word
// gives one pattern; X words take forward or back and Y words take up or down, so "x" with "up"
// falls through to the error.
uint8_t movePattern(const QString& axis, const QString& direction) {
    const StepPatternTable& t = ms().Patterns;
    const bool forward = direction == QLatin1String("forward");
    const bool back = direction == QLatin1String("back");
    const bool up = direction == QLatin1String("up");
    const bool down = direction == QLatin1String("down");
    if (axis == QLatin1String("x") && forward) return byteSum(t.X1ForwardStep, t.X2ForwardStep);
    if (axis == QLatin1String("x") && back) return byteSum(t.X1BackStep, t.X2BackStep);
    if (axis == QLatin1String("x1") && (forward || back)) return CByte(forward ? t.X1ForwardStep : t.X1BackStep);
    if (axis == QLatin1String("x2") && (forward || back)) return CByte(forward ? t.X2ForwardStep : t.X2BackStep);
    if (axis == QLatin1String("y") && up) return byteSum(t.Y1UpStep, t.Y2UpStep);
    if (axis == QLatin1String("y") && down) return byteSum(t.Y1DownStep, t.Y2DownStep);
    if (axis == QLatin1String("y1") && (up || down)) return CByte(up ? t.Y1UpStep : t.Y1DownStep);
    if (axis == QLatin1String("y2") && (up || down)) return CByte(up ? t.Y2UpStep : t.Y2DownStep);
    // Only a checked line reaches here; an unknown pair never steps.
    raiseError(Err::InvalidProcedureCall);
}

// The pattern of both X axes (or both Y axes) of an angled move; 0 when the
// axis word does not name them.
uint8_t anglePatternX(const QString& axis, const QString& direction) {
    // Any other word, "x1" included, gives 0, so that axis adds nothing to the port byte.
    if (axis != QLatin1String("x")) return 0;
    return movePattern(axis, direction);
}
uint8_t anglePatternY(const QString& axis, const QString& direction) {
    if (axis != QLatin1String("y")) return 0;
    return movePattern(axis, direction);
}

} // namespace

void RunMove(ScriptWindow& w, const QString& axis, const QString& direction, double distance) {
    w.Slider1->setFocus();
    w.stop_flag = 0;
    runInstruction("Module Script, RM", [&] {
        MachineState& m = ms();
        StepLoopScope loop;
        // The step count comes from the travel: 200 steps per inch and 1.5 inches give 300 steps;
        // a count of 0 or below emits no step.
        const int32_t n = CLng(m.Values.StepsPerInch * distance);
        ClearStepBits();
        const uint8_t pattern = movePattern(axis, direction);
        for (int32_t k = 1; k <= n; ++k) {
            // The loop's own pattern, whatever another window did in the events.
            m.Motion.PortByte = pattern;
            // The speed is read at every step, so a slider change made in the events applies from
            // the next step on.
            EmitStep(w.Slider1->shownSpeed());
            letScriptEventsRun(w);
            if (w.stop_flag == 1) return;
        }
    });
}

void RunAngle(ScriptWindow& w, const QString& xAxis, const QString& xDirection, double xTravel,
              const QString& yAxis, const QString& yDirection, double yTravel) {
    w.Slider1->setFocus();
    w.stop_flag = 0;
    runInstruction("Module Script, RA", [&] {
        MachineState& m = ms();
        StepLoopScope loop;
        ClearStepBits();
        const int32_t nx = CLng(m.Values.StepsPerInch * xTravel);
        const int32_t ny = CLng(m.Values.StepsPerInch * yTravel);
        // The axis with more steps drives the loop, X on a tie: nx 300 and ny 100 give 300 steps,
        // with the Y pattern added on the 100 that minorStepsAt marks.
        const bool xMajor = nx >= ny;
        const int32_t n = xMajor ? nx : ny;
        const uint8_t xPattern = anglePatternX(xAxis, xDirection);
        const uint8_t yPattern = anglePatternY(yAxis, yDirection);
        const uint8_t major = xMajor ? xPattern : yPattern;
        const uint8_t minor = xMajor ? yPattern : xPattern;
        AngleInterleave minorSteps(n, xMajor ? ny : nx);
        for (int32_t i = 1; i <= n; ++i) {
            m.Motion.PortByte = minorSteps.minorStepsAt(i) ? byteSum(major, minor) : major;
            EmitStep(w.Slider1->shownSpeed());
            letScriptEventsRun(w);
            if (w.stop_flag == 1) return;
        }
    });
}

// Unlike the step loops, it leaves stop_flag as it stands.
void RunPause(ScriptWindow& w, int32_t milliseconds) {
    w.Slider1->setFocus();
    runInstruction("Module Script, RP", [&] {
        DelayMs(Currency::fromInt(milliseconds));
    });
}

void RunSpeed(ScriptWindow& w, double value) {
    w.Slider1->setFocus();
    runInstruction("Module Script, RS", [&] {
        ms().Timing.MoveSpeed = Currency::fromDouble(value);
        // Shown without the slider's change event, which would round the
        // speed onto the slider's half-inch grid.
        w.Slider1->showSpeed();
    });
}
