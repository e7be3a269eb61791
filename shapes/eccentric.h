#pragma once
#include "shapes/calcleadingedgewindow.h"

// "Eccentric Tapered Cut Setup": the two tower sizes of a foam shape with
// one straight side, handed to the foam setup window.
class Eccentric : public OneCalculator<Eccentric, LeadingEdgeCalculator> {
    Q_OBJECT
public:
    Eccentric();
};

inline Eccentric* eccentric() { return Eccentric::instance(); }
inline bool eccentricLoaded() { return Eccentric::loaded(); }
