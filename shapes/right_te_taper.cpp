#include "shapes/right_te_taper.h"
#include "shapes/left_te_taper.h"

namespace { FormSlot<Right_TE_taper> slot; }

Right_TE_taper* right_TE_taper() { return slot.get(); }
bool right_TE_taperLoaded() { return slot.isLoaded(); }

TrailingEdgeQuantities Right_TE_taper::quantities;

Right_TE_taper::Right_TE_taper() : TrailingEdgeCalculator("right_TE_taper", QStringLiteral("Right Trailing Edge Tapered Setup"), Piece::RightWing, quantities) {}

CalculatorWindow* Right_TE_taper::mirror() { return left_TE_taper(); }
