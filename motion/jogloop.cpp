#include "motion/jogloop.h"
#include "machine/machinestate.h"
#include "machine/stepoutput.h"
#include "machine/vbconv.h"
#include "motion/jogwindow.h"
#include "motion/speedslider.h"
#include "platform/dialogs.h"
#include "platform/runtimeerror.h"
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace {
// The arrow-and-hourglass pointer for the length of a jog; a window that
// was deleted meanwhile has no pointer to restore.
class BusyPointer {
public:
    explicit BusyPointer(QWidget* window) : window_(window) { window->setCursor(Qt::BusyCursor); }
    ~BusyPointer() {
        if (window_) window_->unsetCursor();
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    QPointer<QWidget> window_;
};
}

std::optional<int32_t> jogStepCount(const QString& travel) {
    const int32_t stepsPerInch = ms().Values.StepsPerInch;
    // Val itself overflows on a travel beyond a double ("1e400"): the same
    // travel, too long for one jog.
    try {
        return CLng(static_cast<double>(stepsPerInch) * Val(travel));
    } catch (const RuntimeError& e) {
        if (e.number() != Err::Overflow) throw;
    }
    dialogs().message(QStringLiteral("A travel of %1 inches is too long for one jog at %2 steps per inch. "
                                     "No step was made.")
                          .arg(travel.trimmed())
                          .arg(stepsPerInch),
                      {}, Dialogs::Icon::Warning);
    return std::nullopt;
}

std::optional<uint8_t> jogPattern(int patternSum) {
    if (patternSum >= 0 && patternSum <= 255) return static_cast<uint8_t>(patternSum);
    dialogs().message(QStringLiteral("The step pattern of this jog (%1) does not fit the port's eight data "
                                     "lines: two lines share a pin. Check the pins in Machine Setup. "
                                     "No step was made.")
                          .arg(patternSum),
                      {}, Dialogs::Icon::Warning);
    return std::nullopt;
}

namespace {
// What both jogs share around their loop: the busy pointer for the whole
// jog, the focus, a cleared stop flag; then, unless the step count or the
// pattern refuses the jog (each shows its own message), the loop run with
// the count and the jog's own pattern.
JogEnd runJog(JogWindow& window, QWidget* focus, int patternSum,
              const std::function<std::optional<int32_t>()>& stepCount,
              const std::function<JogEnd(int32_t, uint8_t)>& loop) {
    BusyPointer pointer(&window);
    focus->setFocus();
    window.stop_flag = 0;
    const std::optional<int32_t> count = stepCount();
    if (!count) return JogEnd::Refused;
    const std::optional<uint8_t> pattern = jogPattern(patternSum);
    if (!pattern) return JogEnd::Refused;
    return loop(*count, *pattern);
}

void lowerStepLines(uint8_t pattern) {
    ClearStepBits();
    ms().Motion.PortByte = pattern;
}

void jogStep(SpeedSlider& speed, uint8_t pattern) {
    ms().Motion.PortByte = pattern;
    EmitStep(speed.shownSpeed());
}
}

JogEnd distanceJog(JogWindow& window, SpeedSlider* slider, const QString& travel, int patternSum) {
    return runJog(
        window, slider, patternSum, [&] { return jogStepCount(travel); },
        [&](int32_t count, uint8_t pattern) {
            ms().Motion.MoveStepCount = count;
            lowerStepLines(pattern);
            return runDistanceLoop(window, *slider, count, pattern);
        });
}

JogEnd continuousJog(JogWindow& window, QWidget* keyPad, SpeedSlider* slider, int patternSum) {
    // A continuous jog has no count: it runs until stopped.
    return runJog(
        window, keyPad, patternSum, [] { return std::optional<int32_t>(0); },
        [&](int32_t, uint8_t pattern) {
            lowerStepLines(pattern);
            return runContinuousLoop(window, *slider, pattern);
        });
}

// Both loops test for a window closed in their events themselves (gone, or
// unloaded with its deletion waiting for the handlers): neither counts on the
// unload having set stop_flag.
JogEnd runDistanceLoop(JogWindow& window, SpeedSlider& speed, int32_t stepCount, uint8_t pattern) {
    StepLoopScope scope;
    const QPointer<JogWindow> alive(&window);
    // The counter is the loop's own: nothing run from the events touches it.
    for (int64_t step = 1; step <= stepCount; ++step) {
        jogStep(speed, pattern);
        if (unloadedOrGone(alive)) return JogEnd::WindowGone;
        QCoreApplication::processEvents();
        if (unloadedOrGone(alive)) return JogEnd::WindowGone;
        if (window.stop_flag == 1) return JogEnd::Stopped;
        if (window.hasPendingJog()) return JogEnd::TakenOver;
    }
    return JogEnd::Finished;
}

JogEnd runContinuousLoop(JogWindow& window, SpeedSlider& speed, uint8_t pattern) {
    StepLoopScope scope;
    const QPointer<JogWindow> alive(&window);
    for (;;) {
        QCoreApplication::processEvents();
        if (unloadedOrGone(alive)) return JogEnd::WindowGone;
        // A jog asked for in these events takes over before the next step, so
        // a reversal sends nothing more the old way; a Stop after it still wins.
        if (window.stop_flag == 0 && window.hasPendingJog()) return JogEnd::TakenOver;
        jogStep(speed, pattern);
        if (unloadedOrGone(alive)) return JogEnd::WindowGone;
        if (window.stop_flag != 0) return JogEnd::Stopped;
    }
}
