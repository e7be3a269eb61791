/*
 * Sets up the right tapered calculator: RightWing piece, no placement, left_taper as its partner.
 */
#include "shapes/right_taper.h"
#include "shapes/left_taper.h"

Right_taper::Right_taper()
    : OneCalculator({"right_taper", "Right Tapered Wing Setup", Piece::RightWing, Placement::None,
                     []() -> CalculatorWindow* { return left_taper(); }}) {}
