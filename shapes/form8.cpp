/*
 * Left-hand swept wing calculator: one FormSlot instance, a static SweptQuantities shared by every
 * instance, and Form7 as its mirror.
 */
#include "shapes/form8.h"
#include "shapes/form7.h"

namespace { FormSlot<Form8> slot; }

Form8* form8() { return slot.get(); }
bool form8Loaded() { return slot.isLoaded(); }

SweptQuantities Form8::quantities;

Form8::Form8() : SweptCalculator("Form8", QStringLiteral("Left Hand Swept Wing Setup"), Kind::LeftWing, quantities) {}

void Form8::Form_Activate() { placeStandard(); }

SweptCalculator* Form8::mirror() { return form7(); }
