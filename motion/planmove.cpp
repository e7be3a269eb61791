#include "motion/planmove.h"
#include "machine/errorreport.h"
#include "machine/mainwindowlink.h"
#include "machine/vbconv.h"
#include "machine/windowregistry.h"
#include "motion/segmentdda.h"
#include "platform/dialogs.h"
#include "platform/runtimeerror.h"
#include <QApplication>
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

const MoveCommand& returnHomeCommand() {
    static const MoveCommand c{QStringLiteral("Calculating Return to Home Move ....."),
                               QStringLiteral("Return to Home Move Calculations Complete ..."),
                               QStringLiteral("Module Main, RH"), QStringLiteral("Form16")};
    return c;
}

const MoveCommand& moveWayPoint1Command() {
    static const MoveCommand c{QStringLiteral("Calculating WayPoint #1 Move ....."),
                               QStringLiteral("Return to WayPoint #1 Calculations Complete ..."),
                               QStringLiteral("Module Main, MWP1"), QStringLiteral("Form17")};
    return c;
}

const MoveCommand& moveWayPoint2Command() {
    static const MoveCommand c{QStringLiteral("Calculating WayPoint #2 Move ....."),
                               QStringLiteral("Return to WayPoint #2 Calculations Complete ..."),
                               QStringLiteral("Module Main, MWP2"), QStringLiteral("Form18")};
    return c;
}

QString noHomeText() { return QStringLiteral("A Home Position has not been Selected."); }

void PlanMove(const AxisPosition& target, const MoveCommand& command) {
    MachineState& m = ms();
    if (!m.Motion.HomeIsSet) {
        dialogs().message(noHomeText());
        return;
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    setStatusPanel(MainWindowLink::ProgressPanel, command.startText);
    try {
        const AxisPosition& p = m.Motion.MachinePosition;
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
        });
        m.Plan.MovePlanBytes = std::move(bytes);
        m.Plan.MovePlanLength = N;
        m.Plan.PlannedFor = command.windowName;
        showWindow(command.windowName);
    } catch (const RuntimeError& e) {
        ErrorReport(e, command.routineTag);
    } catch (const std::bad_alloc&) {
        ErrorReport(RuntimeError(Err::OutOfMemory), command.routineTag);
    }
    QApplication::restoreOverrideCursor();
    setStatusPanel(MainWindowLink::ProgressPanel, command.endText);
}
