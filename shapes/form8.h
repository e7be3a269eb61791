#pragma once
#include "shapes/calcsweptwindow.h"

// "Left Hand Swept Wing Setup": tower chords of a swept left wing panel;
// keeps Form7 in step.
class Form8 : public SweptCalculator {
    Q_OBJECT
public:
    Form8();
    void Form_Activate() override;

    // Kept for the whole run, also while the window is closed: a step
    // that fails carries the value of the last calculation.
    static SweptQuantities quantities;

protected:
    SweptCalculator* mirror() override;
};

// The one instance, created at first use and again after its close box.
Form8* form8();
bool form8Loaded();
