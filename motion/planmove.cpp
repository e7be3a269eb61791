#include "motion/planmove.h"
#include "machine/errorreport.h"
#include "machine/exclusivework.h"
#include "machine/mainwindowlink.h"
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
                               QStringLiteral("Return to Home Position")};
    return c;
}

const MoveCommand& moveWayPoint1Command() {
    static const MoveCommand c{QStringLiteral("Calculating WayPoint #1 Move ....."),
                               QStringLiteral("Return to WayPoint #1 Calculations Complete ..."),
                               QStringLiteral("Module Main, MWP1"), QStringLiteral("Form17"),
                               QStringLiteral("Move to WayPoint #1")};
    return c;
}

const MoveCommand& moveWayPoint2Command() {
    static const MoveCommand c{QStringLiteral("Calculating WayPoint #2 Move ....."),
                               QStringLiteral("Return to WayPoint #2 Calculations Complete ..."),
                               QStringLiteral("Module Main, MWP2"), QStringLiteral("Form18"),
                               QStringLiteral("Move to WayPoint #2")};
    return c;
}

QString noHomeText() { return QStringLiteral("A Home Position has not been Selected."); }

void handPlanTo(const QString& windowName) {
    MovePlan& plan = ms().Plan;
    plan.PlannedFor = windowName;
    plan.PlannedFrom = ms().Motion.MachinePosition;
    plan.MachineRunsAtPlan = ExclusiveWork::machineRunsStarted();
}

bool planStartsHere() {
    const MovePlan& plan = ms().Plan;
    const AxisPosition& now = ms().Motion.MachinePosition;
    const AxisPosition& from = plan.PlannedFrom;
    return plan.MachineRunsAtPlan == ExclusiveWork::machineRunsStarted() && now.X1 == from.X1 &&
           now.X2 == from.X2 && now.Y1 == from.Y1 && now.Y2 == from.Y2;
}

namespace {
// The program's exit asked the plan to end: it is dropped, not shown.
struct PlanAbandoned {};

// Plans the move from where the machine stands and hands the plan to the
// window that replays it.
void planAndShow(const AxisPosition& target, const MoveCommand& command) {
    MachineState& m = ms();
    const AxisPosition p = m.Motion.MachinePosition;
    // Order X1, Y1, X2, Y2.
    const std::array<double, 4> d = {
        static_cast<double>(target.X1) - static_cast<double>(p.X1),
        static_cast<double>(target.Y1) - static_cast<double>(p.Y1),
        static_cast<double>(target.X2) - static_cast<double>(p.X2),
        static_cast<double>(target.Y2) - static_cast<double>(p.Y2),
    };
    std::array<int32_t, 4> n{};
    for (int k = 0; k < 4; ++k) n[k] = CLng(std::fabs(d[k]) * m.Values.StepsPerInch);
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
    handPlanTo(command.windowName);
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
