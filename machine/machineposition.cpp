#include "machine/machineposition.h"
#include "machine/numbertext.h"

double inchesOfSteps(int64_t steps) {
    const int32_t stepsPerInch = ms().Values.StepsPerInch;
    if (stepsPerInch <= 0) return 0;
    return static_cast<double>(steps) / static_cast<double>(stepsPerInch);
}

AxisPosition machinePosition() {
    const AxisSteps& s = ms().Motion.StepsFromHome;
    return {static_cast<float>(inchesOfSteps(s.X1)), static_cast<float>(inchesOfSteps(s.X2)),
            static_cast<float>(inchesOfSteps(s.Y1)), static_cast<float>(inchesOfSteps(s.Y2))};
}

QString positionLine() {
    const AxisSteps& s = ms().Motion.StepsFromHome;
    return QStringLiteral("X1, Y1 = ") + positionText(inchesOfSteps(s.X1)) + QStringLiteral(", ") +
           positionText(inchesOfSteps(s.Y1)) + QStringLiteral("   X2, Y2 = ") +
           positionText(inchesOfSteps(s.X2)) + QStringLiteral(", ") + positionText(inchesOfSteps(s.Y2));
}
