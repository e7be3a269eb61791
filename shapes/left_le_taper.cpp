#include "shapes/left_le_taper.h"
#include "shapes/right_le_taper.h"

namespace { FormSlot<Left_LE_taper> slot; }

Left_LE_taper* left_LE_taper() { return slot.get(); }
bool left_LE_taperLoaded() { return slot.isLoaded(); }

LeadingEdgeQuantities Left_LE_taper::quantities;

Left_LE_taper::Left_LE_taper() : LeadingEdgeCalculator("left_LE_taper", QStringLiteral("Left Leading EdgeTapered Wing Setup"), Piece::LeftWing, quantities) {}

void Left_LE_taper::Form_Activate() { placeStandard(); }

CalculatorWindow* Left_LE_taper::mirror() { return right_LE_taper(); }
