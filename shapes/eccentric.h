#pragma once
#include "shapes/calcleadingedgewindow.h"

// "Eccentric Tapered Cut Setup": the two tower sizes of a foam shape with
// one straight side, handed to the foam setup window.
class Eccentric : public LeadingEdgeCalculator {
    Q_OBJECT
public:
    Eccentric();

    // Kept for the whole run, also while the window is closed: a step
    // that fails carries the value of the last calculation.
    static LeadingEdgeQuantities quantities;
};

// The one instance, created at first use and again after its close box.
Eccentric* eccentric();
bool eccentricLoaded();
