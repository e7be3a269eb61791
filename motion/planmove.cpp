#include "motion/planmove.h"
#include "machine/errorreport.h"
#include "machine/exclusivework.h"
#include "machine/mainwindowlink.h"
#include "machine/stepoutput.h"
#include "machine/vbconv.h"
#include "machine/windowregistry.h"
#include "motion/segmentdda.h"
#include "platform/dialogs.h"
#include "platform/runtimeerror.h"
#include <QApplication>
#include <algorithm>
#include <cmath>
#include <vector>

const MoveCommand& returnHomeCommand() {
    static const MoveCommand c{QStringLiteral("Calculating Return to Home Move ....."),
                               QStringLiteral("Return to Home Move Calculations Complete ..."),
                               QStringLiteral("Module Main, RH"), QStringLiteral("Form16"),
                               QStringLiteral("Return to Home Position"), QStringLiteral("The Home Position"),
                               [] { return AxisPosition{}; }};
    return c;
}

const MoveCommand& moveWayPoint1Command() {
    static const MoveCommand c{QStringLiteral("Calculating WayPoint #1 Move ....."),
                               QStringLiteral("Return to WayPoint #1 Calculations Complete ..."),
                               QStringLiteral("Module Main, MWP1"), QStringLiteral("Form17"),
                               QStringLiteral("Move to WayPoint #1"), QStringLiteral("WayPoint #1"),
                               [] { return ms().Way.WayPoint1; }};
    return c;
}

const MoveCommand& moveWayPoint2Command() {
    static const MoveCommand c{QStringLiteral("Calculating WayPoint #2 Move ....."),
                               QStringLiteral("Return to WayPoint #2 Calculations Complete ..."),
                               QStringLiteral("Module Main, MWP2"), QStringLiteral("Form18"),
                               QStringLiteral("Move to WayPoint #2"), QStringLiteral("WayPoint #2"),
                               [] { return ms().Way.WayPoint2; }};
    return c;
}

QString noHomeText() { return QStringLiteral("A Home Position has not been Selected."); }

const MoveCommand* moveCommandFor(const QString& windowName) {
    for (const MoveCommand* c : {&returnHomeCommand(), &moveWayPoint1Command(), &moveWayPoint2Command()})
        if (c->windowName == windowName) return c;
    return nullptr;
}

PlanBasis planBasisNow(const AxisPosition& target) {
    const MachineState& m = ms();
    return PlanBasis{m.Motion.StepsFromHome, target,        m.Motion.HomeIsSet, m.Motion.HomeSettings,
                     m.Patterns,             m.Values.StepsPerInch, stepsSent()};
}

namespace {
AxisPosition targetOf(const QString& windowName, const AxisPosition& otherwise) {
    const MoveCommand* command = moveCommandFor(windowName);
    return command ? command->target() : otherwise;
}

void handOver(const QString& windowName, const PlanBasis& basis) {
    MovePlan& plan = ms().Plan;
    plan.PlannedFor = windowName;
    plan.Basis = basis;
    plan.TicksSent = 0;
}
}

void handPlanTo(const QString& windowName) { handOver(windowName, planBasisNow(targetOf(windowName, {}))); }

PlanChange planChangeSincePlanned() {
    const PlanBasis& then = ms().Plan.Basis;
    const PlanBasis now = planBasisNow(targetOf(ms().Plan.PlannedFor, then.Target));
    if (then.HomeIsSet && !now.HomeIsSet) return PlanChange::HomeCleared;
    if (then.HomeIsSet != now.HomeIsSet || then.HomeSettings != now.HomeSettings) return PlanChange::HomeSetAgain;
    if (then.Patterns != now.Patterns || then.StepsPerInch != now.StepsPerInch) return PlanChange::SetupChanged;
    if (then.Target != now.Target) return PlanChange::TargetChanged;
    if (then.From != now.From || then.StepsSent != now.StepsSent) return PlanChange::MachineMoved;
    return PlanChange::None;
}

void keepRestOfPlan(const QString& windowName, int32_t ticksSent) {
    MovePlan& plan = ms().Plan;
    // Handed to a window again meanwhile: that is another plan's start.
    // Planning is refused while a replay runs, so no window can be handed a
    // plan before this replay's end today; the guard stays because what it
    // prevents is a wrong move, not a wrong text: the rest of an old plan
    // kept over a new one would send the new plan's steps, from the old
    // plan's count on, from the old plan's window.
    if (!plan.PlannedFor.isEmpty()) return;
    plan.PlannedFor = windowName;
    plan.TicksSent = ticksSent;
    plan.Basis.From = ms().Motion.StepsFromHome;
    plan.Basis.StepsSent = stepsSent();
}

namespace {
// The program's exit asked the plan to end: it is dropped, not shown.
struct PlanAbandoned {};

// Plans the move from where the machine stands and hands the plan to the
// window that replays it.
void planAndShow(const AxisPosition& target, const MoveCommand& command) {
    MachineState& m = ms();
    // Taken before the first event pass: what runs in those passes (a Home
    // Position set again, a waypoint edited) is found at the replay.
    const PlanBasis basis = planBasisNow(target);
    const AxisSteps& p = basis.From;
    const AxisPosition& to = basis.Target;
    // The difference in steps: the position is counted in whole steps, so a
    // move to Home sends back exactly the steps made since Home. Order X1,
    // Y1, X2, Y2.
    const double perInch = basis.StepsPerInch;
    const std::array<double, 4> d = {
        static_cast<double>(to.X1) * perInch - static_cast<double>(p.X1),
        static_cast<double>(to.Y1) * perInch - static_cast<double>(p.Y1),
        static_cast<double>(to.X2) * perInch - static_cast<double>(p.X2),
        static_cast<double>(to.Y2) * perInch - static_cast<double>(p.Y2),
    };
    std::array<int32_t, 4> n{};
    for (int k = 0; k < 4; ++k) n[k] = CLng(std::fabs(d[k]));
    // The plan is built aside and takes the place of the old one only
    // when it is whole, so a failed plan can never be replayed.
    std::vector<uint8_t> bytes(1, 0);
    const int32_t N = SegmentDDA(d, n, [&](int32_t, uint8_t byte) {
        m.Motion.PortByte = byte;
        bytes.push_back(byte);
        QCoreApplication::processEvents();
        if (ExclusiveWork::endRequested()) throw PlanAbandoned{};
    });
    m.Plan.MovePlanBytes = std::move(bytes);
    m.Plan.MovePlanLength = N;
    handOver(command.windowName, basis);
    showWindow(command.windowName);
}
}

void PlanMove(const AxisPosition& target, const MoveCommand& command) {
    MachineState& m = ms();
    // A plan made while the machine moves would start from a position that
    // is gone by the time it is replayed.
    const ExclusiveWork work = ExclusiveWork::begin(WorkKind::MovePlanning, {}, command.caption);
    if (!work) return;
    if (!m.Motion.HomeIsSet) {
        dialogs().message(noHomeText());
        return;
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    setStatusPanel(MainWindowLink::ProgressPanel, command.startText);
    withErrorReport(command.routineTag, [&] {
        try {
            planAndShow(target, command);
        } catch (const PlanAbandoned&) {
        }
    });
    QApplication::restoreOverrideCursor();
    setStatusPanel(MainWindowLink::ProgressPanel, command.endText);
}
