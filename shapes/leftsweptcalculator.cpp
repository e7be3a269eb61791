/*
 * Sets up the left swept calculator under the name "Form8", with EachActivation placement and
 * rightSweptCalculator as its partner.
 */
#include "shapes/leftsweptcalculator.h"
#include "shapes/rightsweptcalculator.h"

LeftSweptCalculator::LeftSweptCalculator()
    : OneCalculator({"Form8", "Left Hand Swept Wing Setup", Piece::LeftWing, Placement::EachActivation,
                     []() -> CalculatorWindow* { return rightSweptCalculator(); }}) {}
