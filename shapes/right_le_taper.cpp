/*
 * Sets up the right leading-edge calculator: RightWing piece, no placement, left_LE_taper as its
 * partner.
 */
#include "shapes/right_le_taper.h"
#include "shapes/left_le_taper.h"

Right_LE_taper::Right_LE_taper()
    : OneCalculator({"right_LE_taper", "Right Leading EdgeTapered Wing Setup", Piece::RightWing, Placement::None,
                     []() -> CalculatorWindow* { return left_LE_taper(); }}) {}
