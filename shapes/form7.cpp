/*
 * Right-hand swept wing calculator: one FormSlot instance, a static SweptQuantities shared by
 * every instance, and Form8 as its mirror.
 */
#include "shapes/form7.h"
#include "shapes/form8.h"

namespace { FormSlot<Form7> slot; }

Form7* form7() { return slot.get(); }
bool form7Loaded() { return slot.isLoaded(); }

SweptQuantities Form7::quantities;

Form7::Form7() : SweptCalculator("Form7", QStringLiteral("Right Hand Swept Wing Setup"), Kind::RightWing, quantities) {}

void Form7::Form_Activate() { placeStandard(); }

SweptCalculator* Form7::mirror() { return form8(); }
