#include "shapes/eccentric.h"

namespace { FormSlot<Eccentric> slot; }

Eccentric* eccentric() { return slot.get(); }
bool eccentricLoaded() { return slot.isLoaded(); }

LeadingEdgeQuantities Eccentric::quantities;

Eccentric::Eccentric() : LeadingEdgeCalculator("eccentric", QStringLiteral("Eccentric Tapered Cut Setup"), Piece::Shape, quantities) {}
