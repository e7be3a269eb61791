/*
 * Sets up the right trailing-edge calculator: RightWing piece, no placement, left_TE_taper as its
 * partner.
 */
#include "shapes/right_te_taper.h"
#include "shapes/left_te_taper.h"

Right_TE_taper::Right_TE_taper()
    : OneCalculator({"right_TE_taper", "Right Trailing Edge Tapered Setup", Piece::RightWing, Placement::None,
                     []() -> CalculatorWindow* { return left_TE_taper(); }}) {}
