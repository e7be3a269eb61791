#include "shapes/rightsweptcalculator.h"
#include "shapes/leftsweptcalculator.h"

namespace { FormSlot<RightSweptCalculator> slot; }

RightSweptCalculator* rightSweptCalculator() { return slot.get(); }
bool rightSweptCalculatorLoaded() { return slot.isLoaded(); }

SweptQuantities RightSweptCalculator::quantities;

RightSweptCalculator::RightSweptCalculator() : SweptCalculator("Form7", QStringLiteral("Right Hand Swept Wing Setup"), Piece::RightWing, quantities) {}

void RightSweptCalculator::Form_Activate() { placeStandard(); }

CalculatorWindow* RightSweptCalculator::mirror() { return leftSweptCalculator(); }
