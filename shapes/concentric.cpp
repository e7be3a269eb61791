#include "shapes/concentric.h"

namespace { FormSlot<Concentric> slot; }

Concentric* concentric() { return slot.get(); }
bool concentricLoaded() { return slot.isLoaded(); }

TaperedQuantities Concentric::quantities;

Concentric::Concentric() : TaperedCalculator("concentric", QStringLiteral("Concentric Tapered Cut Setup"), Piece::Shape, quantities) {}
