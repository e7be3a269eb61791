/*
 * Provides Form10, a wing-cutter progress window built from a design table, with its own FormSlot
 * created on first use. The constructor exposes the base's labels as Label3, Label10 and Label11.
 */
#include "cutrun/form10.h"

namespace {
FormSlot<Form10> slot;

// The values are positional: each fills the next Design field in declaration order.
const CutWindow::Design wingDesign = {
    "Form10", "Wing Cutter - Cut Progress Information", "Module 10, BC", "Module 10, FA",
    "Start the cutting process", "Abort Cutting Process", "Turn ON / Turn OFF Hot Wire",
    "Pause the Cutting Process", "Label3", "Label10", "Label11",
    true, -0.1f, -0.1f, 1.1f, 0.1f, -0.1f, -1.0f, 1.0f, 1.0f};
} // namespace

Form10* form10() { return slot.get(); }
bool form10Loaded() { return slot.isLoaded(); }

Form10::Form10() : CutWindow(wingDesign) {
    Label3 = delayUnitLabel;
    Label10 = delayCaptionLabel;
    Label11 = percentCaptionLabel;
}
