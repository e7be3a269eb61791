#include "cutrun/hotwire.h"
#include "machine/form9.h"
#include "machine/machinestate.h"
#include "machine/module1.h"
#include "machine/vbconv.h"
#include "platform/asxtoolbar.h"
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

struct WirePin {
    const char* text;
    bool inverted;   // the port hardware inverts pins 1, 14 and 17
};
constexpr WirePin wirePins[] = {{"Pin 1", true}, {"Pin 14", true}, {"Pin 16", false}, {"Pin 17", true}};

// The control-register bit of the wire's line, as the setup window fills it.
uint8_t wireBit() { return CByte(Val(form9()->enable_hold_bit->text())); }

} // namespace

bool hotWireInUse() { return form9()->enable->currentText() != kHotWireNotUsed; }

void writeHotWire(bool on) {
    Form9* f = form9();
    const QString pin = f->enable->currentText();
    const bool activeLow = f->active_low->isChecked();
    const bool activeHigh = f->active_high->isChecked();
    if (!activeLow && !activeHigh) return;
    for (const WirePin& p : wirePins) {
        if (pin != QLatin1String(p.text)) continue;
        const bool pinLow = activeLow ? on : !on;
        const bool setBit = p.inverted ? pinLow : !pinLow;
        const int16_t port = ms().Port.ControlPort;
        if (setBit)
            SetPortBit(port, wireBit());
        else
            ClrPortBit(port, wireBit());
        return;
    }
}

void toggleHotWire(AsxToolbar& bar, int button) {
    if (bar.ButtonCaption(button) == kHotWireOn) {
        NotPortBit(ms().Port.ControlPort, wireBit());
        bar.setButtonCaption(button, kHotWireOff);
        return;
    }
    writeHotWire(true);
    bar.setButtonCaption(button, kHotWireOn);
}
