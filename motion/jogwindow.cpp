#include "motion/jogwindow.h"
#include "machine/exclusivework.h"
#include "motion/jogloop.h"
#include "motion/stopmovement.h"
#include <QPointer>
#include <utility>

JogWindow::JogWindow() = default;

void JogWindow::requestJog(std::function<JogEnd()> jog) {
    if (loopRunning()) {
        pendingJog_ = std::move(jog);
        stop_flag = 0;
        return;
    }
    const ExclusiveWork work = ExclusiveWork::begin(WorkKind::Jog, windowTitle(), QStringLiteral("A jog"));
    if (!work) return;
    const QPointer<JogWindow> alive(this);
    const RunningLoop running(this);
    for (;;) {
        const JogEnd end = jog();
        if (!alive) return;
        if (end != JogEnd::TakenOver) break;
        jog = std::exchange(pendingJog_, nullptr);
    }
}

void JogWindow::stopOrDone(int index) {
    if (index == 1) StopMovement(stop_flag);
    else if (index == 2) Done();
}

void JogWindow::stopLoop() {
    StepLoopWindow::stopLoop();
    pendingJog_ = nullptr;
}

void JogWindow::loopEnded() { pendingJog_ = nullptr; }
