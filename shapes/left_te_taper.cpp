#include "shapes/left_te_taper.h"
#include "shapes/right_te_taper.h"

namespace { FormSlot<Left_TE_taper> slot; }

Left_TE_taper* left_TE_taper() { return slot.get(); }
bool left_TE_taperLoaded() { return slot.isLoaded(); }

TrailingEdgeQuantities Left_TE_taper::quantities;

Left_TE_taper::Left_TE_taper() : TrailingEdgeCalculator("left_TE_taper", QStringLiteral("Left Trailing Edge Tapered Setup"), Piece::LeftWing, quantities) {}

void Left_TE_taper::Form_Activate() { placeStandard(); }

CalculatorWindow* Left_TE_taper::mirror() { return right_TE_taper(); }
