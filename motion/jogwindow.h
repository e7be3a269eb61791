#pragma once
#include "machine/formbase.h"
#include <cstdint>
#include <functional>

enum class JogEnd;

// What the three jog windows share: the stop flag, the rule that a jog
// asked for while another runs takes over from it, and the timer
// resolution held while the window is the active one.
class JogWindow : public FormBase {
    Q_OBJECT
public:
    // 0 = run, 1 = stop requested.
    int16_t stop_flag = 0;

    bool isJogging() const { return jogging_; }
    bool hasPendingJog() const { return bool(pendingJog_); }

    // Done: stop a running jog after its step in progress and hide the
    // window, which keeps its contents.
    void Done();

    void Form_Deactivate() override;
    // Closing the window stops its jog.
    void Form_Unload() override;

protected:
    JogWindow();

    // Runs a jog to its end. A jog asked for from the events of a running
    // one (a second click, a key, a held key's repeats) does not start
    // inside it: it clears stop_flag as a jog's start does and waits; the
    // running loop gives way after the step in progress and the new jog
    // starts in its place. A Stop that follows the request still wins.
    void requestJog(std::function<JogEnd()> jog);

    // 1 ms timer resolution while active, one request per activation.
    void raiseTimerResolution();

    // The close box during a jog stops it; the window unloads when its loop
    // has ended, so the loop never runs on in a deleted window.
    void closeEvent(QCloseEvent* event) override;

private:
    bool jogging_ = false;
    bool unloadAfterJog_ = false;
    bool timerRaised_ = false;
    std::function<JogEnd()> pendingJog_;
};
