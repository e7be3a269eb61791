#pragma once
#include "motion/steploopwindow.h"
#include <functional>

enum class JogEnd;

// What the three jog windows share: the rule that a jog asked for while
// another runs takes over from it.
class JogWindow : public StepLoopWindow {
    Q_OBJECT
public:
    bool hasPendingJog() const { return bool(pendingJog_); }

    // The distance-jog windows' toolbar: 1 Stop, 2 Done.
    void stopOrDone(int index);

protected:
    JogWindow();

    // Runs a jog to its end. A jog asked for from the events of a running
    // one (a second click, a key, a held key's repeats) does not start
    // inside it: it clears stop_flag as a jog's start does and waits; the
    // running loop gives way after the step in progress and the new jog
    // starts in its place. A Stop that follows the request still wins.
    void requestJog(std::function<JogEnd()> jog);

    // A stopped jog (closing the window included) takes no waiting one up.
    void stopLoop() override;
    void loopEnded() override;

private:
    std::function<JogEnd()> pendingJog_;
};
