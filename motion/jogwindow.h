#pragma once
#include "motion/steploopwindow.h"
#include <functional>

class AsxToolbar;
class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;
class SpeedSlider;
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

    // `button`, connected to its handler inside the window-boundary guard.
    template <class W>
    QPushButton* handled(QPushButton* button, void (W::*click)()) {
        W* self = static_cast<W*>(this);
        onClick(button, [self, click] { (self->*click)(); });
        return button;
    }
    // The toolbar's clicks to its handler, inside the guard.
    template <class W>
    void handleToolbar(AsxToolbar* toolbar, void (W::*click)(int)) {
        W* self = static_cast<W*>(this);
        onToolbarClick(toolbar, [self, click](int index) { (self->*click)(index); });
    }

    // The window as every jog window stands: the toolbar above, the
    // controls, and under them the speed slider, its speed and its caption.
    void layOut(AsxToolbar* toolbar, QLayout* controls, SpeedSlider* slider, QLabel* speed, QLabel* caption);
    void layOut(AsxToolbar* toolbar, QWidget* controls, SpeedSlider* slider, QLabel* speed, QLabel* caption);

    // A stopped jog (closing the window included) takes no waiting one up.
    void stopLoop() override;
    void loopEnded() override;

private:
    std::function<JogEnd()> pendingJog_;

    void onClick(QPushButton* button, std::function<void()> handler);
    void onToolbarClick(AsxToolbar* toolbar, std::function<void(int)> handler);
    void layOut(AsxToolbar* toolbar, const std::function<void(QVBoxLayout*)>& addControls, SpeedSlider* slider,
                QLabel* speed, QLabel* caption);
};
