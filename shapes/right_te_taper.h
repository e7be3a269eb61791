#pragma once
#include "shapes/calctrailingedgewindow.h"

// "Right Trailing Edge Tapered Setup": tower chords of a right wing panel
// tapered on the trailing edge only; keeps left_TE_taper in step.
class Right_TE_taper : public OneCalculator<Right_TE_taper, TrailingEdgeCalculator> {
    Q_OBJECT
public:
    Right_TE_taper();
};

inline Right_TE_taper* right_TE_taper() { return Right_TE_taper::instance(); }
inline bool right_TE_taperLoaded() { return Right_TE_taper::loaded(); }
