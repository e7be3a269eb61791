/*
 * Sets up the concentric calculator: Shape piece, no placement and no partner.
 */
#include "shapes/concentric.h"

Concentric::Concentric()
    : OneCalculator({"concentric", "Concentric Tapered Cut Setup", Piece::Shape, Placement::None,
                     nullptr}) {}
