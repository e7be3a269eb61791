#pragma once
#include "shapes/calcsweptwindow.h"

// "Right Hand Swept Wing Setup": tower chords of a swept right wing panel;
// keeps LeftSweptCalculator in step.
class RightSweptCalculator : public SweptCalculator {
    Q_OBJECT
public:
    RightSweptCalculator();
    void Form_Activate() override;

    // Kept for the whole run, also while the window is closed: a step
    // that fails carries the value of the last calculation.
    static SweptQuantities quantities;

protected:
    CalculatorWindow* mirror() override;
};

// The one instance, created at first use and again after its close box.
RightSweptCalculator* rightSweptCalculator();
bool rightSweptCalculatorLoaded();
