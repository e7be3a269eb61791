#pragma once
#include "shapes/calctaperedwindow.h"

// "Right Tapered Wing Setup": tower chords of a right wing panel tapered
// on both edges; keeps left_taper in step.
class Right_taper : public OneCalculator<Right_taper, TaperedCalculator> {
    Q_OBJECT
public:
    Right_taper();
};

inline Right_taper* right_taper() { return Right_taper::instance(); }
inline bool right_taperLoaded() { return Right_taper::loaded(); }
