#pragma once
#include "shapes/calcsweptwindow.h"

// "Left Hand Swept Wing Setup": tower chords of a swept left wing panel;
// keeps RightSweptCalculator in step.
class LeftSweptCalculator : public SweptCalculator {
    Q_OBJECT
public:
    LeftSweptCalculator();
    void Form_Activate() override;

    // Kept for the whole run, also while the window is closed: a step
    // that fails carries the value of the last calculation.
    static SweptQuantities quantities;

protected:
    CalculatorWindow* mirror() override;
};

// The one instance, created at first use and again after its close box.
LeftSweptCalculator* leftSweptCalculator();
bool leftSweptCalculatorLoaded();
