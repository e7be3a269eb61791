#include "shapes/right_le_taper.h"
#include "shapes/left_le_taper.h"

namespace { FormSlot<Right_LE_taper> slot; }

Right_LE_taper* right_LE_taper() { return slot.get(); }
bool right_LE_taperLoaded() { return slot.isLoaded(); }

LeadingEdgeQuantities Right_LE_taper::quantities;

Right_LE_taper::Right_LE_taper() : LeadingEdgeCalculator("right_LE_taper", QStringLiteral("Right Leading EdgeTapered Wing Setup"), Piece::RightWing, quantities) {}

CalculatorWindow* Right_LE_taper::mirror() { return left_LE_taper(); }
