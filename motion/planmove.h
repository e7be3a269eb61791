#pragma once
#include "machine/machinestate.h"
#include <QString>

// What one planning command shows and names.
struct MoveCommand {
    QString startText;
    QString endText;
    QString routineTag;
    QString windowName;   // the move window that replays the plan
    QString caption;      // the Home Control menu item
};

const MoveCommand& returnHomeCommand();
const MoveCommand& moveWayPoint1Command();
const MoveCommand& moveWayPoint2Command();

// Plans a straight move from MachinePosition to target into MovePlan and
// shows the command's move window. A plan cut short by an error leaves the
// previous plan whole and shows no window.
void PlanMove(const AxisPosition& target, const MoveCommand& command);

// Hands the plan in MovePlan to the move window `windowName`, as made from
// where the machine stands now.
void handPlanTo(const QString& windowName);
// True when the plan was made from where the machine stands now and nothing
// has driven the motors since.
bool planStartsHere();

// The message of every command that needs the Home Position.
QString noHomeText();
