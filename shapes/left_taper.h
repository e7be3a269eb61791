#pragma once
#include "shapes/calctaperedwindow.h"

// "Left Tapered Wing Setup": tower chords of a left wing panel tapered on
// both edges; keeps right_taper in step.
class Left_taper : public TaperedCalculator {
    Q_OBJECT
public:
    Left_taper();
    void Form_Activate() override;

    // Kept for the whole run, also while the window is closed: a step
    // that fails carries the value of the last calculation.
    static TaperedQuantities quantities;

protected:
    CalculatorWindow* mirror() override;
};

// The one instance, created at first use and again after its close box.
Left_taper* left_taper();
bool left_taperLoaded();
