/*
 * Sets up the eccentric calculator: Shape piece, no placement and no partner.
 */
#include "shapes/eccentric.h"

Eccentric::Eccentric()
    : OneCalculator({"eccentric", "Eccentric Tapered Cut Setup", Piece::Shape, Placement::None,
                     nullptr}) {}
