/*
 * Tracks each step-loop window's lifetime: a RunningLoop guard marks the loop as running and, for
 * timed windows, holds a timer-period request. When the guard is destroyed it clears the mark,
 * calls loopEnded and carries out a close that closeEvent put off while the loop ran. Activation
 * raises the 1 ms resolution once, and Done, deactivation and unload give it back; Done and unload
 * also set stop_flag.
 */
#include "motion/steploopwindow.h"
#include "motion/speedslider.h"
#include <QCloseEvent>
#include <utility>

StepLoopWindow::StepLoopWindow(Kind kind, Stepping stepping) : FormBase(kind), stepping_(stepping) {}

StepLoopWindow::RunningLoop::RunningLoop(StepLoopWindow* window) : window_(window) {
    window->loopRunning_ = true;
    if (window->stepping_ == Stepping::Timed) timer_.emplace();
}

StepLoopWindow::RunningLoop::~RunningLoop() {
    // The timer request is released before the window is checked, so it is given back even when
    // the window was deleted during the loop.
    timer_.reset();
    if (!window_) return;
    window_->loopRunning_ = false;
    window_->loopEnded();
    // The pending flag is cleared before unloadForm runs, so a later loop's end does not unload
    // the window a second time.
    if (std::exchange(window_->unloadAfterLoop_, false)) window_->unloadForm();
}

void StepLoopWindow::raiseTimerResolution() {
    if (timerRaised_) return;
    timeBeginPeriod(1);
    timerRaised_ = true;
}

void StepLoopWindow::activateStepping(QWidget* focus, SpeedSlider* slider) {
    focus->setFocus();
    // A running loop keeps the speed its window shows: the program-wide
    // speed, which other windows may have changed meanwhile, is shown (and
    // taken up) at the first activation after the loop.
    if (!loopRunning_) slider->showSpeed();
    placeStandard();
    raiseTimerResolution();
}

void StepLoopWindow::releaseTimerResolution() {
    if (!timerRaised_) return;
    timeEndPeriod(1);
    timerRaised_ = false;
}

void StepLoopWindow::Done() {
    stop_flag = 1;
    hideForm();
    releaseTimerResolution();
}

void StepLoopWindow::Form_Deactivate() { releaseTimerResolution(); }

void StepLoopWindow::stopLoop() { stop_flag = 1; }

void StepLoopWindow::Form_Unload() {
    stopLoop();
    Form_Deactivate();
}

void StepLoopWindow::closeEvent(QCloseEvent* event) {
    if (!loopRunning_) {
        FormBase::closeEvent(event);
        return;
    }
    stopLoop();
    unloadAfterLoop_ = true;
    // Ignoring the close keeps the window alive; the guard's destructor unloads it once the loop
    // has ended.
    event->ignore();
}
