#pragma once
#include "machine/formbase.h"
#include <QPointer>
#include <cstdint>

class SpeedSlider;
class QWidget;

// A window whose own events run a loop that steps the machine (the jog, move,
// script and cut windows, the wiring troubleshooter): its stop flag, the 1 ms timer resolution held while
// it is the active window, and a close box that stops the loop but unloads
// the window only once the loop has let go of it, so the loop never runs on
// in a deleted window.
class StepLoopWindow : public FormBase {
    Q_OBJECT
public:
    // 0 = run, 1 = stop requested.
    int16_t stop_flag = 0;

    // Done: stop a running loop after its step in progress and hide the
    // window, which keeps its contents.
    void Done();

    void Form_Deactivate() override;
    // Unloading stops the loop.
    void Form_Unload() override;
    bool isUnloadPending() const override { return unloadAfterLoop_; }

    // Marks the window's loop as running for as long as it lives. However
    // the loop ends (a run-time error out of it included), loopEnded runs
    // and a close asked for meanwhile is carried out; the window may be gone
    // by then.
    class RunningLoop {
    public:
        explicit RunningLoop(StepLoopWindow* window);
        ~RunningLoop();
        RunningLoop(const RunningLoop&) = delete;
        RunningLoop& operator=(const RunningLoop&) = delete;

    private:
        QPointer<StepLoopWindow> window_;
    };

protected:
    explicit StepLoopWindow(Kind kind = Kind::Child);

    // 1 ms timer resolution while active, one request per activation.
    void raiseTimerResolution();
    // A stepping window's activation: keys go to `focus`, the slider shows
    // the speed it holds (unless the window's loop runs), the window takes
    // its standard place and the timer resolution is raised.
    void activateStepping(QWidget* focus, SpeedSlider* slider);

    bool loopRunning() const { return loopRunning_; }


    // Asks the running loop to end after its step in progress.
    virtual void stopLoop();
    // What the window puts back once its loop has ended, before a close
    // asked for during the loop is carried out.
    virtual void loopEnded() {}

    void closeEvent(QCloseEvent* event) override;

private:
    bool loopRunning_ = false;
    bool unloadAfterLoop_ = false;
    bool timerRaised_ = false;
};
