#pragma once
#include "shapes/calcleadingedgewindow.h"

// "Left Leading EdgeTapered Wing Setup": tower chords of a left wing panel
// tapered on the leading edge only; keeps right_LE_taper in step.
class Left_LE_taper : public OneCalculator<Left_LE_taper, LeadingEdgeCalculator> {
    Q_OBJECT
public:
    Left_LE_taper();
};

inline Left_LE_taper* left_LE_taper() { return Left_LE_taper::instance(); }
inline bool left_LE_taperLoaded() { return Left_LE_taper::loaded(); }
