/*
 * Sets up the left leading-edge calculator: LeftWing piece, EachActivation placement,
 * right_LE_taper as its partner.
 */
#include "shapes/left_le_taper.h"
#include "shapes/right_le_taper.h"

Left_LE_taper::Left_LE_taper()
    : OneCalculator({"left_LE_taper", "Left Leading EdgeTapered Wing Setup", Piece::LeftWing, Placement::EachActivation,
                     []() -> CalculatorWindow* { return right_LE_taper(); }}) {}
