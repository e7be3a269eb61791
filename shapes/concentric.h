#pragma once
#include "shapes/calctaperedwindow.h"

// "Concentric Tapered Cut Setup": the two tower sizes of a foam shape
// tapered on both sides, handed to the foam setup window.
class Concentric : public TaperedCalculator {
    Q_OBJECT
public:
    Concentric();

    // Kept for the whole run, also while the window is closed: a step
    // that fails carries the value of the last calculation.
    static TaperedQuantities quantities;
};

// The one instance, created at first use and again after its close box.
Concentric* concentric();
bool concentricLoaded();
