#pragma once
#include "shapes/calcleadingedgewindow.h"

// "Left Leading EdgeTapered Wing Setup": tower chords of a left wing panel
// tapered on the leading edge only; keeps right_LE_taper in step.
class Left_LE_taper : public LeadingEdgeCalculator {
    Q_OBJECT
public:
    Left_LE_taper();
    void Form_Activate() override;

    // Kept for the whole run, also while the window is closed: a step
    // that fails carries the value of the last calculation.
    static LeadingEdgeQuantities quantities;

protected:
    CalculatorWindow* mirror() override;
};

// The one instance, created at first use and again after its close box.
Left_LE_taper* left_LE_taper();
bool left_LE_taperLoaded();
