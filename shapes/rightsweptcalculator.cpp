/*
 * Sets up the right swept calculator under the name "Form7", with EachActivation placement and
 * leftSweptCalculator as its partner.
 */
#include "shapes/rightsweptcalculator.h"
#include "shapes/leftsweptcalculator.h"

RightSweptCalculator::RightSweptCalculator()
    : OneCalculator({"Form7", "Right Hand Swept Wing Setup", Piece::RightWing, Placement::EachActivation,
                     []() -> CalculatorWindow* { return leftSweptCalculator(); }}) {}
