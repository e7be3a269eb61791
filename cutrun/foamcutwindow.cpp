#include "cutrun/foamcutwindow.h"

namespace {
FormSlot<FoamCutWindow> slot;

const CutWindow::Design foamDesign = {
    "Form11", "Foam Cutter - Cut Progress Information", "Module 11, BC", "Module 11, FA",
    "Begin Cutting Process", "Stop Cutting Process", "Hot Wire Control",
    "Pause Cutting Process", "Label13", "Label12", "Label10",
    false, -0.5f, -0.5f, 1.1f, 0.5f, -0.5f, -10.0f, 1.0f, 10.0f};
} // namespace

FoamCutWindow* foamCutWindow() { return slot.get(); }
bool foamCutWindowLoaded() { return slot.isLoaded(); }

FoamCutWindow::FoamCutWindow() : CutWindow(foamDesign) {
    Label13 = delayUnitLabel;
    Label12 = delayCaptionLabel;
    Label10 = percentCaptionLabel;
}
