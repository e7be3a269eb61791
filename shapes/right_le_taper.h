#pragma once
#include "shapes/calcleadingedgewindow.h"

// "Right Leading EdgeTapered Wing Setup": tower chords of a right wing
// panel tapered on the leading edge only; keeps left_LE_taper in step.
class Right_LE_taper : public OneCalculator<Right_LE_taper, LeadingEdgeCalculator> {
    Q_OBJECT
public:
    Right_LE_taper();
};

inline Right_LE_taper* right_LE_taper() { return Right_LE_taper::instance(); }
inline bool right_LE_taperLoaded() { return Right_LE_taper::loaded(); }
