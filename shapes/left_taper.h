#pragma once
#include "shapes/calctaperedwindow.h"

// "Left Tapered Wing Setup": tower chords of a left wing panel tapered on
// both edges; keeps right_taper in step.
class Left_taper : public OneCalculator<Left_taper, TaperedCalculator> {
    Q_OBJECT
public:
    Left_taper();
};

inline Left_taper* left_taper() { return Left_taper::instance(); }
inline bool left_taperLoaded() { return Left_taper::loaded(); }
