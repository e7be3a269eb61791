/*
 * Sets up the left tapered calculator: LeftWing piece, EachActivation placement, right_taper as
 * its partner.
 */
#include "shapes/left_taper.h"
#include "shapes/right_taper.h"

Left_taper::Left_taper()
    : OneCalculator({"left_taper", "Left Tapered Wing Setup", Piece::LeftWing, Placement::EachActivation,
                     []() -> CalculatorWindow* { return right_taper(); }}) {}
