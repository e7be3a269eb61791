#include "shapes/left_taper.h"
#include "shapes/right_taper.h"

namespace { FormSlot<Left_taper> slot; }

Left_taper* left_taper() { return slot.get(); }
bool left_taperLoaded() { return slot.isLoaded(); }

TaperedQuantities Left_taper::quantities;

Left_taper::Left_taper() : TaperedCalculator("left_taper", QStringLiteral("Left Tapered Wing Setup"), Piece::LeftWing, quantities) {}

void Left_taper::Form_Activate() { placeStandard(); }

CalculatorWindow* Left_taper::mirror() { return right_taper(); }
