#pragma once
#include "shapes/calctrailingedgewindow.h"

// "Left Trailing Edge Tapered Setup": tower chords of a left wing panel
// tapered on the trailing edge only; keeps right_TE_taper in step.
class Left_TE_taper : public OneCalculator<Left_TE_taper, TrailingEdgeCalculator> {
    Q_OBJECT
public:
    Left_TE_taper();
};

inline Left_TE_taper* left_TE_taper() { return Left_TE_taper::instance(); }
inline bool left_TE_taperLoaded() { return Left_TE_taper::loaded(); }
