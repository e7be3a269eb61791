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

JogEnd distanceJog(JogWindow& window, SpeedSlider* slider, const QString& travel, int patternSum) {
    BusyPointer pointer(&window);
    slider->setFocus();
    window.stop_flag = 0;
    const std::optional<int32_t> count = jogStepCount(travel);
    if (!count) return JogEnd::Refused;
    const std::optional<uint8_t> pattern = jogPattern(patternSum);
    if (!pattern) return JogEnd::Refused;
    ms().Motion.MoveStepCount = *count;
    ClearStepBits();
    ms().Motion.PortByte = *pattern;
    return runDistanceLoop(window, *slider, *count, *pattern);
}

JogEnd continuousJog(JogWindow& window, QWidget* keyPad, SpeedSlider* slider, int patternSum) {
    BusyPointer pointer(&window);
    keyPad->setFocus();
    window.stop_flag = 0;
    const std::optional<uint8_t> pattern = jogPattern(patternSum);
    if (!pattern) return JogEnd::Refused;
    ClearStepBits();
    ms().Motion.PortByte = *pattern;
    return runContinuousLoop(window, *slider, *pattern);
}

JogEnd runDistanceLoop(JogWindow& window, SpeedSlider& speed, int32_t stepCount, uint8_t pattern) {
    StepLoopScope scope;
    const QPointer<JogWindow> alive(&window);
    // The counter is the loop's own: nothing run from the events touches it.
    for (int64_t step = 1; step <= stepCount; ++step) {
        ms().Motion.PortByte = pattern;
        EmitStep(speed.shownSpeed());
        if (!alive) return JogEnd::WindowGone;
        QCoreApplication::processEvents();
        if (!alive) return JogEnd::WindowGone;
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
        ms().Motion.PortByte = pattern;
        EmitStep(speed.shownSpeed());
        if (!alive) return JogEnd::WindowGone;
        if (window.stop_flag != 0) return JogEnd::Stopped;
    }
}
