#pragma once
#include "shapes/calctrailingedgewindow.h"

// "Left Trailing Edge Tapered Setup": tower chords of a left wing panel
// tapered on the trailing edge only; keeps right_TE_taper in step.
class Left_TE_taper : public TrailingEdgeCalculator {
    Q_OBJECT
public:
    Left_TE_taper();
    void Form_Activate() override;

    // Kept for the whole run, also while the window is closed: a step
    // that fails carries the value of the last calculation.
    static TrailingEdgeQuantities quantities;

protected:
    CalculatorWindow* mirror() override;
};

// The one instance, created at first use and again after its close box.
Left_TE_taper* left_TE_taper();
bool left_TE_taperLoaded();
