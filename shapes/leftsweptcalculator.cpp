#include "shapes/leftsweptcalculator.h"
#include "shapes/rightsweptcalculator.h"

namespace { FormSlot<LeftSweptCalculator> slot; }

LeftSweptCalculator* leftSweptCalculator() { return slot.get(); }
bool leftSweptCalculatorLoaded() { return slot.isLoaded(); }

SweptQuantities LeftSweptCalculator::quantities;

LeftSweptCalculator::LeftSweptCalculator() : SweptCalculator("Form8", QStringLiteral("Left Hand Swept Wing Setup"), Piece::LeftWing, quantities) {}

void LeftSweptCalculator::Form_Activate() { placeStandard(); }

CalculatorWindow* LeftSweptCalculator::mirror() { return rightSweptCalculator(); }
