/*
 * Defines the wing cutter's progress window: a CutWindow built from a design table and held in one
 * FormSlot that creates it on first use. This design keeps a washout record, skips failing steps
 * and passes events before the timer call. Its limits span ±0.1 in Y and its view spans ±1.
 */
#include "cutrun/wingcutwindow.h"

namespace {
FormSlot<WingCutWindow> slot;

const CutWindow::Design wingDesign = {
    .formName = "Form10",
    .caption = "Wing Cutter - Cut Progress Information",
    .runTag = "Module 10, BC",
    .activationTag = "Module 10, FA",
    .beginTip = "Start the cutting process",
    .stopTip = "Abort Cutting Process",
    .hotWireTip = "Turn ON / Turn OFF Hot Wire",
    .pauseTip = "Pause the Cutting Process",
    .delayUnitName = "Label3",
    .delayCaptionName = "Label10",
    .percentCaptionName = "Label11",
    .washoutRecord = true,
    .skipsFailingSteps = true,
    .eventPass = CutWindow::Design::EventPass::BeforeTimerCall,
    .limitMinX = -0.1f, .limitMinY = -0.1f, .limitMaxX = 1.1f, .limitMaxY = 0.1f,
    .viewX1 = -0.1f, .viewY1 = -1.0f, .viewX2 = 1.0f, .viewY2 = 1.0f};
} // namespace

WingCutWindow* wingCutWindow() { return slot.get(); }
bool wingCutWindowLoaded() { return slot.isLoaded(); }

// Exposes the base's three labels under the names the design gives them.
WingCutWindow::WingCutWindow() : CutWindow(wingDesign) {
    Label3 = delayUnitLabel;
    Label10 = delayCaptionLabel;
    Label11 = percentCaptionLabel;
}
