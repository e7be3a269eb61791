#include "shapes/right_taper.h"
#include "shapes/left_taper.h"

namespace { FormSlot<Right_taper> slot; }

Right_taper* right_taper() { return slot.get(); }
bool right_taperLoaded() { return slot.isLoaded(); }

TaperedQuantities Right_taper::quantities;

Right_taper::Right_taper() : TaperedCalculator("right_taper", QStringLiteral("Right Tapered Wing Setup"), Piece::RightWing, quantities) {}

CalculatorWindow* Right_taper::mirror() { return left_taper(); }
