#pragma once
#include "shapes/calctaperedwindow.h"

// "Right Tapered Wing Setup": tower chords of a right wing panel tapered
// on both edges; keeps left_taper in step.
class Right_taper : public TaperedCalculator {
    Q_OBJECT
public:
    Right_taper();

    // Kept for the whole run, also while the window is closed: a step
    // that fails carries the value of the last calculation.
    static TaperedQuantities quantities;

protected:
    CalculatorWindow* mirror() override;
};

// The one instance, created at first use and again after its close box.
Right_taper* right_taper();
bool right_taperLoaded();
