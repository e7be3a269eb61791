#pragma once
#include "shapes/calcleadingedgewindow.h"

// "Right Leading EdgeTapered Wing Setup": tower chords of a right wing
// panel tapered on the leading edge only; keeps left_LE_taper in step.
class Right_LE_taper : public LeadingEdgeCalculator {
    Q_OBJECT
public:
    Right_LE_taper();

    // Kept for the whole run, also while the window is closed: a step
    // that fails carries the value of the last calculation.
    static LeadingEdgeQuantities quantities;

protected:
    CalculatorWindow* mirror() override;
};

// The one instance, created at first use and again after its close box.
Right_LE_taper* right_LE_taper();
bool right_LE_taperLoaded();
