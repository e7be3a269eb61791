/*
 * Defines the foam cutter's progress window: a CutWindow configured by a design table and kept in
 * one FormSlot that creates it on first use. Unlike the wing design, this table keeps no washout
 * record, does not skip failing steps and passes events after the DAT info. Its Y limits are ±0.5
 * and its Y view ±10.
 */
#include "cutrun/foamcutwindow.h"

namespace {
FormSlot<FoamCutWindow> slot;

const CutWindow::Design foamDesign = {
    .formName = "Form11",
    .caption = "Foam Cutter - Cut Progress Information",
    .runTag = "Module 11, BC",
    .activationTag = "Module 11, FA",
    .beginTip = "Begin Cutting Process",
    .stopTip = "Stop Cutting Process",
    .hotWireTip = "Hot Wire Control",
    .pauseTip = "Pause Cutting Process",
    .delayUnitName = "Label13",
    .delayCaptionName = "Label12",
    .percentCaptionName = "Label10",
    .washoutRecord = false,
    .skipsFailingSteps = false,
    .eventPass = CutWindow::Design::EventPass::AfterDatInfo,
    .limitMinX = -0.5f, .limitMinY = -0.5f, .limitMaxX = 1.1f, .limitMaxY = 0.5f,
    .viewX1 = -0.5f, .viewY1 = -10.0f, .viewX2 = 1.0f, .viewY2 = 10.0f};
} // namespace

FoamCutWindow* foamCutWindow() { return slot.get(); }
bool foamCutWindowLoaded() { return slot.isLoaded(); }

// The three labels the base builds from the design's names are exposed under those same names.
FoamCutWindow::FoamCutWindow() : CutWindow(foamDesign) {
    Label13 = delayUnitLabel;
    Label12 = delayCaptionLabel;
    Label10 = percentCaptionLabel;
}
