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
    QString targetName;   // what the move goes to
    AxisPosition (*target)();   // where that is now
};

const MoveCommand& returnHomeCommand();
const MoveCommand& moveWayPoint1Command();
const MoveCommand& moveWayPoint2Command();

// Plans a straight move from MachinePosition to target into MovePlan and
// shows the command's move window. A plan cut short by an error leaves the
// previous plan whole and shows no window.
void PlanMove(const AxisPosition& target, const MoveCommand& command);

// The command whose plan the move window `windowName` replays; nullptr for
// any other name.
const MoveCommand* moveCommandFor(const QString& windowName);

// What a plan to `target` made now is computed from.
PlanBasis planBasisNow(const AxisPosition& target);
// Hands the plan in MovePlan to the move window `windowName`, as made now
// to that window's target.
void handPlanTo(const QString& windowName);

// What has changed since the plan in MovePlan was made, the first found in
// this order; None when its steps still end at its target.
enum class PlanChange { None, HomeCleared, HomeSetAgain, SetupChanged, TargetChanged, MachineMoved };
PlanChange planChangeSincePlanned();

// A replay of the plan for `windowName` ended after `ticksSent` of its
// Ticks: the rest stays with that window, to be sent from where the
// machine stands now.
void keepRestOfPlan(const QString& windowName, int32_t ticksSent);

// The message of every command that needs the Home Position.
QString noHomeText();
