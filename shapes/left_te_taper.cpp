/*
 * Sets up the left trailing-edge calculator: LeftWing piece, EachActivation placement,
 * right_TE_taper as its partner.
 */
#include "shapes/left_te_taper.h"
#include "shapes/right_te_taper.h"

Left_TE_taper::Left_TE_taper()
    : OneCalculator({"left_TE_taper", "Left Trailing Edge Tapered Setup", Piece::LeftWing, Placement::EachActivation,
                     []() -> CalculatorWindow* { return right_TE_taper(); }}) {}
