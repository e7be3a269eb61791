/*
 * Turns the steps counted since Home into inches and puts them in the position panel. showPosition
 * reads HomeIsSet and StepsFromHome from the shared machine state, and positionLine formats each
 * axis through positionText.
 */
#include "machine/machineposition.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "machine/numbertext.h"

double inchesOfSteps(int64_t steps) {
    const int32_t stepsPerInch = ms().Values.StepsPerInch;
    // A steps-per-inch value of zero or below gives 0 rather than a division by it.
    if (stepsPerInch <= 0) return 0;
    // Inches come from the whole step count: 6000 steps at 4000 per inch gives 1.5.
    return static_cast<double>(steps) / static_cast<double>(stepsPerInch);
}

QString positionLine() {
    const AxisSteps& s = ms().Motion.StepsFromHome;
    // The line shows X1, Y1 and then X2, Y2, although StepsFromHome holds the axes in order A.
    return QStringLiteral("X1, Y1 = ") + positionText(inchesOfSteps(s.X1)) + QStringLiteral(", ") +
           positionText(inchesOfSteps(s.Y1)) + QStringLiteral("   X2, Y2 = ") +
           positionText(inchesOfSteps(s.X2)) + QStringLiteral(", ") + positionText(inchesOfSteps(s.Y2));
}

void showPosition() {
    setStatusPanel(MainWindowLink::PositionPanel, ms().Motion.HomeIsSet
                                                      ? positionLine()
                                                      : QStringLiteral("Home Position has not been Set"));
}
