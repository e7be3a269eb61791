// ApplySettings: the machine state derived from the setup window's controls.
#include "machine/heldsetup.h"
#include "machine/machinestate.h"
#include "machine/setupnumbers.h"
#include "machine/setupwindow.h"
#include "machine/setupwindowcontrols.h"
#include "machine/stepoutput.h"
#include "machine/vbconv.h"
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {
// The data-register pin named exactly "Pin 2" .. "Pin 9" (case and blanks
// count); 0 for any other text, which leaves that line's bit as it was.
int dataPin(const QString& text) {
    for (int n = 2; n <= 9; ++n)
        if (text == QStringLiteral("Pin %1").arg(n)) return n;
    return 0;
}

// A hot-wire pin: its control-register bit and the register value that puts
// it at its active level (the port inverts pins 1, 14 and 17).
struct HotWirePin {
    const char* pin;
    const char* hold;
    const char* bit;
};
constexpr HotWirePin activeLowPins[] = {
    {"Pin 1", "1", "0"}, {"Pin 14", "2", "1"}, {"Pin 16", "0", "2"}, {"Pin 17", "8", "3"}};
constexpr HotWirePin activeHighPins[] = {
    {"Pin 1", "0", "0"}, {"Pin 14", "0", "1"}, {"Pin 16", "4", "2"}, {"Pin 17", "0", "3"}};

struct PortText {
    const char* text;
    int16_t address;
};
constexpr PortText portTexts[] = {{"378h", 888}, {"278h", 632}, {"3BCh", 956}};

}

void SetupWindow::ApplySettings(bool fromLoad) {
    // Under a run (this window re-created and reading its file, which any
    // read of its controls may do) the setup is applied aside and put in
    // force when the run ends: a run keeps its pins, patterns and steps per
    // inch to the end.
    const SetupChange change;
    applyPins();
    applyHotWire();
    BuildStepPatterns();
    applyPortAddress();
    applyMachineValues(fromLoad);
}

ReverseBoxValues SetupWindow::reverseBoxes() const {
    return {checkValue(reverseX1), checkValue(reverseY1), checkValue(reverseX2), checkValue(reverseY2)};
}

void SetupWindow::applyPins() {
    struct AxisPins {
        const QComboBox* dir;
        const QComboBox* step;
        AxisA a;
        AxisB b;
    };
    const AxisPins axes[] = {{x1_dir, x1_step, A_X1, B_X1},
                             {y1_dir, y1_step, A_Y1, B_Y1},
                             {x2_dir, x2_step, A_X2, B_X2},
                             {y2_dir, y2_step, A_Y2, B_Y2}};
    PortConfig& p = ms().Port;
    for (const AxisPins& axis : axes) {
        if (const int n = dataPin(axis.dir->currentText())) {
            p.DirMask[axis.b] = static_cast<int16_t>(1 << (n - 2));
            p.DirBit[axis.a] = n - 2;
        }
        if (const int n = dataPin(axis.step->currentText())) {
            p.StepMask[axis.b] = static_cast<int16_t>(1 << (n - 2));
            p.StepBit[axis.a] = static_cast<uint8_t>(n - 2);
        }
    }
}

void SetupWindow::applyHotWire() {
    const QString pin = enable->currentText();
    auto apply = [&](const auto& table) {
        for (const HotWirePin& entry : table) {
            if (pin != QLatin1String(entry.pin)) continue;
            enable_hold->setText(QLatin1String(entry.hold));
            enable_hold_bit->setText(QLatin1String(entry.bit));
        }
    };
    if (active_low->isChecked()) apply(activeLowPins);
    if (active_high->isChecked()) apply(activeHighPins);
}

void SetupWindow::applyPortAddress() {
    const QString text = port_address->currentText();
    for (const PortText& entry : portTexts)
        if (text == QLatin1String(entry.text)) portAddress_ = entry.address;
    PortConfig& p = ms().Port;
    p.DataPort = portAddress_;
    p.ControlPort = addInteger(portAddress_, 2);
}

void SetupWindow::applyMachineValues(bool fromLoad) {
    MachineValues& v = ms().Values;
    // A number out of its range is never put in force (machine/setupnumbers):
    // the value in force stays, with what is derived from it, and the other
    // numbers are applied all the same.
    if (const std::optional<int32_t> steps = stepsPerInchInRange(steps_per_inch->text())) {
        v.StepsPerInch = *steps;
        v.SpeedSliderMax = speedSliderMaxFor(v.StepsPerInch);
    }
    const std::pair<Currency*, const QLineEdit*> lengths[] = {
        {&v.KerfAdjustment, kerf}, {&v.WidthAllowance, foam_blank_width},
        {&v.DepthAllowance, foam_blank_depth}, {&v.LeadInAmount, lead_in_amount}};
    for (const auto& [value, box] : lengths)
        if (const std::optional<Currency> inRange = lengthInRange(box->text())) *value = *inRange;
    if (fromLoad) {
        lead_in_Click();
        oversize_foam_Click();
    }
}
