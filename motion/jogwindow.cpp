/*
 * Implements the jog windows' shared base. requestJog either runs a jog under an exclusive-work
 * claim, running each waiting jog in turn whenever a run ends TakenOver, or, when a loop is
 * already running, stores the jog as pending for that loop to notice. Stopping and loop end drop
 * any pending jog. The class also connects buttons and toolbars through the guard and lays out the
 * common window.
 */
#include "motion/jogwindow.h"
#include "machine/exclusivework.h"
#include "motion/jogloop.h"
#include "motion/speedslider.h"
#include "motion/stopmovement.h"
#include "platform/asxtoolbar.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

JogWindow::JogWindow() = default;

void JogWindow::requestJog(std::function<JogEnd()> jog) {
    if (loopRunning()) {
        // A newer request replaces an older waiting one, so of a held key's repeats only the last
        // runs.
        pendingJog_ = std::move(jog);
        stop_flag = 0;
        return;
    }
    const ExclusiveWork work = ExclusiveWork::begin(WorkKind::Jog, windowTitle(), QStringLiteral("A jog"));
    // When the exclusive claim is refused, no jog runs and nothing is kept waiting.
    if (!work) return;
    const QPointer<JogWindow> alive(this);
    const RunningLoop running(this);
    for (;;) {
        const JogEnd end = jog();
        // If the window was deleted during the jog, no member is touched again.
        if (!alive) return;
        if (end != JogEnd::TakenOver) break;
        // Taking the pending jog also clears it, so the next takeover needs a fresh request.
        jog = std::exchange(pendingJog_, nullptr);
    }
}

void JogWindow::stopOrDone(int index) {
    if (index == 1) StopMovement(stop_flag);
    else if (index == 2) Done();
}

void JogWindow::stopLoop() {
    StepLoopWindow::stopLoop();
    // The base stop runs first; clearing afterwards keeps a waiting jog from starting after a Stop
    // or a close.
    pendingJog_ = nullptr;
}

void JogWindow::loopEnded() { pendingJog_ = nullptr; }

void JogWindow::onClick(QPushButton* button, std::function<void()> handler) {
    connect(button, &QPushButton::clicked, this, guard(std::move(handler)));
}

void JogWindow::onToolbarClick(AsxToolbar* toolbar, std::function<void(int)> handler) {
    connect(toolbar, &AsxToolbar::ButtonClick, this,
            [this, handler = std::move(handler)](int index) { guarded([handler, index] { handler(index); }); });
}

void JogWindow::layOut(AsxToolbar* toolbar, QLayout* controls, SpeedSlider* slider, QLabel* speed, QLabel* caption) {
    layOut(toolbar, [controls](QVBoxLayout* layout) { layout->addLayout(controls); }, slider, speed, caption);
}

void JogWindow::layOut(AsxToolbar* toolbar, QWidget* controls, SpeedSlider* slider, QLabel* speed, QLabel* caption) {
    layOut(toolbar, [controls](QVBoxLayout* layout) { layout->addWidget(controls); }, slider, speed, caption);
}

void JogWindow::layOut(AsxToolbar* toolbar, const std::function<void(QVBoxLayout*)>& addControls,
                       SpeedSlider* slider, QLabel* speed, QLabel* caption) {
    auto* speedRow = new QHBoxLayout;
    // A stretch of 1 gives the slider all the spare width of the speed row.
    speedRow->addWidget(slider, 1);
    speedRow->addWidget(speed);
    speedRow->addWidget(caption);
    auto* layout = new QVBoxLayout(this);
    // Placing the toolbar as the menu bar keeps it above the controls and outside the stretching
    // rows.
    layout->setMenuBar(toolbar);
    addControls(layout);
    layout->addLayout(speedRow);
}
