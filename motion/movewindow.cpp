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
    if (isReplaying()) return;
    const QString command = QString::fromLatin1(texts_.buttonCaption);
    if (ExclusiveWork::refuses(command)) return;
    // Each replay moves the machine the whole planned distance from wherever
    // it stands, so a plan is made once and only by the window it was made
    // for: a second start after a stop or a finished move, or a plan made
    // since for another window, would drive the wire past its target.
    if (ms().Plan.PlannedFor != objectName()) {
        dialogs().message(noPlanText(windowTitle()));
        return;
    }
    // Nor once the machine has moved since the plan was made (a jog, a cut,
    // a script, another replay): its steps would end away from the target.
    const bool startsHere = planStartsHere();
    ms().Plan.PlannedFor.clear();
    if (!startsHere) {
        dialogs().message(movedSincePlanText(windowTitle()));
        return;
    }
    const ExclusiveWork work = ExclusiveWork::begin(WorkKind::PlannedMove, windowTitle(), command);
    if (!work) return;
    ExecuteMovePlan();
}

QString MoveWindow::movedSincePlanText(const QString& command) {
    return QStringLiteral("The machine has moved since this move was planned. Choose \"%1\" on the "
                          "Home Control menu to plan it again from where the machine stands now.")
        .arg(command);
}

QString MoveWindow::noPlanText(const QString& command) {
    return QStringLiteral("This move has already been made or another move has been planned since. "
                          "Choose \"%1\" on the Home Control menu to plan it again from where the "
                          "machine stands now.")
        .arg(command);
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
    for (int32_t i = 1; i <= length; ++i) {
        QCoreApplication::processEvents();
        if (unloadedOrGone(alive)) return;
        m.Motion.PortByte = plan[static_cast<size_t>(i)];
        EmitStep(m.Timing.MoveSpeed);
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
