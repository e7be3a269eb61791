#include "motion/jogwindow.h"
#include "machine/exclusivework.h"
#include "motion/jogloop.h"
#include "platform/counter.h"
#include <QCloseEvent>
#include <QPointer>
#include <utility>

JogWindow::JogWindow() = default;

void JogWindow::requestJog(std::function<JogEnd()> jog) {
    if (jogging_) {
        pendingJog_ = std::move(jog);
        stop_flag = 0;
        return;
    }
    const ExclusiveWork work = ExclusiveWork::begin(WorkKind::Jog, windowTitle(), QStringLiteral("A jog"));
    if (!work) return;
    const QPointer<JogWindow> alive(this);
    jogging_ = true;
    // Also on a run-time error out of the loop: the window goes back to Idle,
    // and a close asked for during the jog is carried out.
    struct Idle {
        QPointer<JogWindow> window;
        ~Idle() {
            if (!window) return;
            window->jogging_ = false;
            window->pendingJog_ = nullptr;
            if (std::exchange(window->unloadAfterJog_, false)) window->unloadForm();
        }
    } idle{alive};
    for (;;) {
        const JogEnd end = jog();
        if (!alive) return;
        if (end != JogEnd::TakenOver) break;
        jog = std::exchange(pendingJog_, nullptr);
    }
}

void JogWindow::Done() {
    stop_flag = 1;
    hideForm();
}

void JogWindow::raiseTimerResolution() {
    if (timerRaised_) return;
    timeBeginPeriod(1);
    timerRaised_ = true;
}

void JogWindow::Form_Deactivate() {
    if (!timerRaised_) return;
    timeEndPeriod(1);
    timerRaised_ = false;
}

void JogWindow::Form_Unload() {
    stop_flag = 1;
    pendingJog_ = nullptr;
    Form_Deactivate();
}

void JogWindow::closeEvent(QCloseEvent* event) {
    if (!jogging_) {
        FormBase::closeEvent(event);
        return;
    }
    stop_flag = 1;
    pendingJog_ = nullptr;
    unloadAfterJog_ = true;
    event->ignore();
}
