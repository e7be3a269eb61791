#pragma once
#include "shapes/calctrailingedgewindow.h"

// "Right Trailing Edge Tapered Setup": tower chords of a right wing panel
// tapered on the trailing edge only; keeps left_TE_taper in step.
class Right_TE_taper : public TrailingEdgeCalculator {
    Q_OBJECT
public:
    Right_TE_taper();

    // Kept for the whole run, also while the window is closed: a step
    // that fails carries the value of the last calculation.
    static TrailingEdgeQuantities quantities;

protected:
    CalculatorWindow* mirror() override;
};

// The one instance, created at first use and again after its close box.
Right_TE_taper* right_TE_taper();
bool right_TE_taperLoaded();
