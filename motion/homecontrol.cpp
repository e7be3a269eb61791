/*
 * Implements the main window's Home Control commands. SetHome toggles the home flag, zeroing the
 * step counts and counting the setting each time home is set. The waypoint edits require a set
 * home, mark which waypoint is being edited and open the editor by name through the registry. The
 * Display commands show a waypoint's four coordinates in a message, and the Move and Return
 * commands give PlanMove a target and a command.
 */
#include "motion/homecontrol.h"
#include "machine/machineposition.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "machine/numbertext.h"
#include "machine/windowregistry.h"
#include "motion/planmove.h"
#include "motion/waypointfile.h"
#include "platform/dialogs.h"

namespace {
void editWayPoint(bool first) {
    MachineState& m = ms();
    // The edit is refused before either flag changes, so a refused edit leaves the previous flags
    // as they were.
    if (!m.Motion.HomeIsSet) {
        dialogs().message(noHomeText());
        return;
    }
    // Exactly one flag ends up true, which tells the editor window which waypoint it holds.
    m.Way.WayPoint1BeingEdited = first;
    m.Way.WayPoint2BeingEdited = !first;
    // If "Form2" is not registered, showWindow returns false, and that result is ignored here.
    showWindow(QStringLiteral("Form2"));
}

void displayWayPoint(const QString& heading, const AxisPosition& p) {
    // The doubled carriage return puts a blank line between the heading and each tower's pair of
    // coordinates.
    const QString cr2 = QStringLiteral("\r\r");
    dialogs().message(heading + cr2 + QStringLiteral("X1, Y1 = ") + singleText(p.X1) +
                      QStringLiteral(", ") + singleText(p.Y1) + cr2 + QStringLiteral("X2, Y2 = ") +
                      singleText(p.X2) + QStringLiteral(", ") + singleText(p.Y2));
}
}

void SetHome() {
    MachineState& m = ms();
    if (!m.Motion.HomeIsSet) {
        m.Motion.HomeIsSet = true;
        ++m.Motion.HomeSettings;
        mainWindowLink().setSetHomeChecked(true);
        m.Motion.StepsFromHome = AxisSteps{};
    } else {
        // Clearing home leaves StepsFromHome and HomeSettings unchanged.
        m.Motion.HomeIsSet = false;
        mainWindowLink().setSetHomeChecked(false);
    }
    showPosition();
}

void SetWayPoint1() { editWayPoint(true); }
void SetWayPoint2() { editWayPoint(false); }

void DisplayWayPoint1() {
    displayWayPoint(QStringLiteral("Current WayPoint #1 Position "), ms().Way.WayPoint1);
}
void DisplayWayPoint2() {
    displayWayPoint(QStringLiteral("Current WayPoint #2 Position "), ms().Way.WayPoint2);
}

// A value-initialised AxisPosition holds all zeros, which is the home position.
void ReturnHome() { PlanMove(AxisPosition{}, returnHomeCommand()); }
void MoveWayPoint1() { PlanMove(ms().Way.WayPoint1, moveWayPoint1Command()); }
void MoveWayPoint2() { PlanMove(ms().Way.WayPoint2, moveWayPoint2Command()); }

void ReadWayPointsIgnoringErrors() {
    try {
        readWayPointFile();
    } catch (...) {
        // A missing or short file leaves what was not read at zero.
    }
}
