#include "motion/movewindow.h"
#include "machine/exclusivework.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "machine/namedcontrols.h"
#include "machine/stepoutput.h"
#include "motion/jogkeypad.h"
#include "motion/planmove.h"
#include "motion/speedslider.h"
#include "motion/stopmovement.h"
#include "platform/asxtoolbar.h"
#include "platform/dialogs.h"
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {
FormSlot<ReturnHomeWindow> slot16;
FormSlot<WayPoint1MoveWindow> slot17;
FormSlot<WayPoint2MoveWindow> slot18;
}

ReturnHomeWindow* returnHomeWindow() { return slot16.get(); }
WayPoint1MoveWindow* wayPoint1MoveWindow() { return slot17.get(); }
WayPoint2MoveWindow* wayPoint2MoveWindow() { return slot18.get(); }
bool returnHomeWindowLoaded() { return slot16.isLoaded(); }
bool wayPoint1MoveWindowLoaded() { return slot17.isLoaded(); }
bool wayPoint2MoveWindowLoaded() { return slot18.isLoaded(); }

ReturnHomeWindow::ReturnHomeWindow()
    : MoveWindow({"Form16", "Return to Home Position", "Return Home", "Returning to Home Position ...",
                  "Return to Home Position Complete..."}) {}
WayPoint1MoveWindow::WayPoint1MoveWindow()
    : MoveWindow({"Form17", "Move to WayPoint #1", "Move  WayPoint #1", "Moving to WayPoint #1 ...",
                  "Move to Waypoint #1 Complete..."}) {}
WayPoint2MoveWindow::WayPoint2MoveWindow()
    : MoveWindow({"Form18", "Move to WayPoint #2", "Move  WayPoint #2", "Moving to WayPoint #2 ...",
                  "Move to Waypoint #2 Complete..."}) {}

MoveWindow::MoveWindow(const Texts& texts) : texts_(texts) {
    setObjectName(QString::fromLatin1(texts.formName));
    setWindowTitle(QString::fromLatin1(texts.caption));
    auto* layout = new QVBoxLayout(this);

    asxToolbar1 = new AsxToolbar(this);
    asxToolbar1->setObjectName(QStringLiteral("asxToolbar1"));
    asxToolbar1->addButton(QStringLiteral("Done"), {}, QStringLiteral("Done and Close"));
    asxToolbar1->addSeparator();
    layout->addWidget(asxToolbar1);

    Command1 = new QPushButton(QString::fromLatin1(texts.buttonCaption), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    layout->addWidget(Command1);

    Picture1 = new JogKeyPad(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* pad = new QVBoxLayout(Picture1);
    Command5 = new QPushButton(QStringLiteral("Stop"), Picture1);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setStyleSheet(QStringLiteral("background-color: #ff0000;"));
    Command5->setFocusPolicy(Qt::NoFocus);
    pad->addWidget(Command5);
    auto* padFrame = new QFrame(Picture1);
    padFrame->setFrameShape(QFrame::Box);
    pad->addWidget(padFrame);
    layout->addWidget(Picture1);

    Label2 = namedLabel(this, "Label2", QStringLiteral("Cut Speed in./minute"));
    Label1 = namedLabel(this, "Label1", QStringLiteral("Label1"));
    Slider1 = new SpeedSlider(this, Label1);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    layout->addWidget(Slider1);
    layout->addWidget(Label1);
    layout->addWidget(Label2);

    connect(Command1, &QPushButton::clicked, this, guard([this] { Command1_Click(); }));
    connect(Command5, &QPushButton::clicked, this, guard([this] { Command5_Click(); }));
    connect(asxToolbar1, &AsxToolbar::ButtonClick, this,
            [this](int index) { guarded([this, index] { asxToolbar1_ButtonClick(index); }); });
    connect(Picture1, &JogKeyPad::KeyDown, this,
            [this](int code, int) { guarded([this, code] { Picture1_KeyDown(code); }); });
    connect(Picture1, &JogKeyPad::GotFocus, this, guard([this] { Picture1_GotFocus(); }));
    connect(Picture1, &JogKeyPad::LostFocus, this, guard([this] { Picture1_LostFocus(); }));
}

void MoveWindow::Command1_Click() {
    // A start asked for while this window's replay runs (a second click, an
    // arrow key or its repeats) is refused: a nested replay would move the
    // machine the whole planned distance again from wherever it stands.
    if (loopRunning()) return;
    const QString command = QString::fromLatin1(texts_.buttonCaption);
    if (ExclusiveWork::refuses(command)) return;
    // A plan is sent once, and only by the window it was made for: a start
    // after the whole move was made, or once a plan has been made since for
    // another window, would drive the wire past its target.
    if (ms().Plan.PlannedFor != objectName()) {
        dialogs().message(noPlanText(windowTitle()));
        return;
    }
    // Nor once anything the plan was computed from has changed: its steps
    // would end away from the target.
    // The plan stays with the window while it is refused, so every start on
    // it names what changed, not only the first.
    const PlanChange change = planChangeSincePlanned();
    if (change != PlanChange::None) {
        const MoveCommand* planned = moveCommandFor(objectName());
        dialogs().message(changedSincePlanText(change, windowTitle(), planned ? planned->targetName : QString()));
        return;
    }
    ms().Plan.PlannedFor.clear();
    const ExclusiveWork work = ExclusiveWork::begin(WorkKind::PlannedMove, windowTitle(), command);
    if (!work) return;
    ExecuteMovePlan();
}

QString MoveWindow::movedSincePlanText(const QString& command) {
    return changedSincePlanText(PlanChange::MachineMoved, command, {});
}

QString MoveWindow::changedSincePlanText(PlanChange change, const QString& command, const QString& target) {
    QString what;
    switch (change) {
    case PlanChange::HomeCleared:
        return QStringLiteral("The Home Position has been cleared since this move was planned, so the "
                              "machine's position is no longer known. Set the Home Position, then choose "
                              "\"%1\" on the Home Control menu to plan the move again.")
            .arg(command);
    case PlanChange::HomeSetAgain: what = QStringLiteral("The Home Position has been set again"); break;
    case PlanChange::SetupChanged:
        what = QStringLiteral("The machine setup (steps per inch, step or direction pins, reversed axes) has "
                              "changed");
        break;
    case PlanChange::TargetChanged: what = target + QStringLiteral(" has been changed"); break;
    case PlanChange::MachineMoved: what = QStringLiteral("The machine has moved"); break;
    case PlanChange::None: return {};
    }
    return what + QStringLiteral(" since this move was planned. Choose \"%1\" on the Home Control menu to plan "
                                 "it again from where the machine stands now.")
                      .arg(command);
}

QString MoveWindow::noPlanText(const QString& command) {
    return QStringLiteral("This move has already been made or another move has been planned since. "
                          "Choose \"%1\" on the Home Control menu to plan it again from where the "
                          "machine stands now.")
        .arg(command);
}

namespace {
// However a replay ends short of its plan's end (a stop, Done, a run-time
// error), the rest of the plan stays with its window: the next start sends
// only the Ticks not yet sent, which end at the target. A window closed
// during its replay is gone even while its unload waits for the loop: the
// rest goes with it, and the next window of its name starts from a plan of
// its own.
class RestOfPlan {
public:
    RestOfPlan(MoveWindow* window, int32_t length, const int32_t& sent)
        : window_(window), length_(length), sent_(sent) {}
    ~RestOfPlan() {
        if (unloadedOrGone(window_) || window_->isUnloadPending() || sent_ >= length_) return;
        keepRestOfPlan(window_->objectName(), sent_);
    }
    RestOfPlan(const RestOfPlan&) = delete;
    RestOfPlan& operator=(const RestOfPlan&) = delete;

private:
    QPointer<MoveWindow> window_;
    int32_t length_;
    const int32_t& sent_;
};
}

void MoveWindow::ExecuteMovePlan() {
    MachineState& m = ms();
    const QPointer<MoveWindow> alive(this);
    setCursor(Qt::BusyCursor);
    Picture1->setFocus();
    setStatusPanel(MainWindowLink::ProgressPanel, QString::fromLatin1(texts_.startText));
    stop_flag = 0;
    const RunningLoop running(this);

    StepLoopScope loop;
    ClearStepBits();
    // The plan is this replay's own: a plan made meanwhile does not change it.
    const std::vector<uint8_t> plan = m.Plan.MovePlanBytes;
    const int32_t length = std::min<int32_t>(m.Plan.MovePlanLength, static_cast<int32_t>(plan.size()) - 1);
    int32_t sent = std::clamp<int32_t>(m.Plan.TicksSent, 0, std::max(length, 0));
    const RestOfPlan rest(this, length, sent);
    while (sent < length) {
        QCoreApplication::processEvents();
        if (unloadedOrGone(alive)) return;
        m.Motion.PortByte = plan[static_cast<size_t>(sent) + 1];
        EmitCountedStep(Slider1->shownSpeed(), sent);
        if (stop_flag == 1) break;
    }
    setStatusPanel(MainWindowLink::ProgressPanel, QString::fromLatin1(texts_.endText));
}

void MoveWindow::Command5_Click() {
    StopMovement(stop_flag);
    Picture1->setFocus();
}

void MoveWindow::asxToolbar1_ButtonClick(int index) {
    if (index != 1) return;
    Done();
    setStatusPanel(MainWindowLink::ProgressPanel, QString());
}

void MoveWindow::Picture1_KeyDown(int keyCode) {
    if (keyCode == 12) Command5_Click();
    else if (keyCode >= 37 && keyCode <= 40) Command1_Click();
}

void MoveWindow::Picture1_GotFocus() { Picture1->setBackColor(QColor(0xFF, 0xFF, 0xC0)); }
void MoveWindow::Picture1_LostFocus() { Picture1->setBackColor(JogKeyPad::windowBackground()); }

void MoveWindow::Form_Activate() {
    activateStepping(Picture1, Slider1);
}

void MoveWindow::loopEnded() { unsetCursor(); }
