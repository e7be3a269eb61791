#include "shapes/foamblanksize.h"
#include "machine/machinestate.h"
#include "shapes/roundfordisplay.h"
#include "shapes/shapesetupshared.h"

void showFoamBlankSize(QLineEdit* depthBox, QLineEdit* widthBox, double depth, double width) {
    // The check box is read afresh for every test, as the operator may be
    // changing it while the window works.
    const double depthAllowance = ms().Values.DepthAllowance.toDouble();
    const double widthAllowance = ms().Values.WidthAllowance.toDouble();
    if (oversizeFoam() == 1) showRounded(depthBox, depth + depthAllowance);
    if (oversizeFoam() == 0) showRounded(depthBox, depth);
    if (oversizeFoam() == 1) showRounded(widthBox, width + widthAllowance);
    if (oversizeFoam() == 0) showRounded(widthBox, width);
}
