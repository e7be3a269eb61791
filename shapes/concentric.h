#pragma once
#include "shapes/calctaperedwindow.h"

// "Concentric Tapered Cut Setup": the two tower sizes of a foam shape
// tapered on both sides, handed to the foam setup window.
class Concentric : public OneCalculator<Concentric, TaperedCalculator> {
    Q_OBJECT
public:
    Concentric();
};

inline Concentric* concentric() { return Concentric::instance(); }
inline bool concentricLoaded() { return Concentric::loaded(); }
