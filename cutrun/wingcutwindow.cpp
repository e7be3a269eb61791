#include "cutrun/wingcutwindow.h"

namespace {
FormSlot<WingCutWindow> slot;

const CutWindow::Design wingDesign = {
    "Form10", "Wing Cutter - Cut Progress Information", "Module 10, BC", "Module 10, FA",
    "Start the cutting process", "Abort Cutting Process", "Turn ON / Turn OFF Hot Wire",
    "Pause the Cutting Process", "Label3", "Label10", "Label11",
    true, -0.1f, -0.1f, 1.1f, 0.1f, -0.1f, -1.0f, 1.0f, 1.0f};
} // namespace

WingCutWindow* wingCutWindow() { return slot.get(); }
bool wingCutWindowLoaded() { return slot.isLoaded(); }

WingCutWindow::WingCutWindow() : CutWindow(wingDesign) {
    Label3 = delayUnitLabel;
    Label10 = delayCaptionLabel;
    Label11 = percentCaptionLabel;
}
