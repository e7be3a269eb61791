#pragma once
#include "machine/formbase.h"
#include "platform/timerperiod.h"
#include <QPointer>
#include <cstdint>
#include <optional>

class SpeedSlider;
class QWidget;

// A window whose own events run a loop that steps the machine (the jog, move,
// script and cut windows, the wiring troubleshooter): its stop flag, the 1 ms
// timer resolution held while it is the active window and while its loop
// runs, and a close box that stops the loop but unloads the window only once
// the loop has let go of it, so the loop never runs on in a deleted window.
class StepLoopWindow : public FormBase {
    Q_OBJECT
public:
    // 0 = run, 1 = stop requested.
    int16_t stop_flag = 0;

    // Done: stop a running loop after its step in progress and hide the
    // window, which keeps its contents; a hidden window asks for no timer
    // resolution.
    void Done();

    void Form_Deactivate() override;
    // Unloading stops the loop.
    void Form_Unload() override;
    bool isUnloadPending() const override { return unloadAfterLoop_; }
    // Whether one of the window's loops (a jog, a replay, a script run, a
    // cut, a port test) is running now: the one answer every caller asks.
    bool loopRunning() const { return loopRunning_; }

    // Marks the window's loop as running for as long as it lives and holds
    // the timer resolution for it, whichever window is active meanwhile.
    // However the loop ends (a run-time error out of it included), the
    // request is given back, loopEnded runs and a close asked for meanwhile
    // is carried out; the window may be gone by then.
    class RunningLoop {
    public:
        explicit RunningLoop(StepLoopWindow* window);
        ~RunningLoop();
        RunningLoop(const RunningLoop&) = delete;
        RunningLoop& operator=(const RunningLoop&) = delete;

    private:
        QPointer<StepLoopWindow> window_;
        std::optional<TimerPeriodRequest> timer_;
    };

protected:
    // Whether the window's loops step the motors at the step rate and so ask
    // for the timer resolution (the troubleshooter's slow pulse does not).
    enum class Stepping { Timed, Untimed };
    explicit StepLoopWindow(Kind kind = Kind::Child, Stepping stepping = Stepping::Timed);

    // 1 ms timer resolution while active, one request per activation.
    void raiseTimerResolution();
    void releaseTimerResolution();
    // A stepping window's activation: keys go to `focus`, the slider shows
    // the speed it holds (unless the window's loop runs), the window takes
    // its standard place and the timer resolution is raised.
    void activateStepping(QWidget* focus, SpeedSlider* slider);


    // Asks the running loop to end after its step in progress.
    virtual void stopLoop();
    // What the window puts back once its loop has ended, before a close
    // asked for during the loop is carried out.
    virtual void loopEnded() {}

    void closeEvent(QCloseEvent* event) override;

private:
    Stepping stepping_;
    bool loopRunning_ = false;
    bool unloadAfterLoop_ = false;
    bool timerRaised_ = false;
};
