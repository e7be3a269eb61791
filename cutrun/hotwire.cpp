#include "cutrun/hotwire.h"
#include "machine/setupwindow.h"
#include "machine/machinestate.h"
#include "machine/stepoutput.h"
#include "machine/vbconv.h"
#include "platform/portio.h"
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

struct WirePin {
    const char* text;
    bool inverted;   // the port hardware inverts pins 1, 14 and 17
};
constexpr WirePin wirePins[] = {{"Pin 1", true}, {"Pin 14", true}, {"Pin 16", false}, {"Pin 17", true}};

// The control-register bit of the line, as the setup window fills it in.
uint8_t wireBit(const HotWireLine& line) { return CByte(Val(line.bitText)); }

// The state of the line's bit that puts its pin at the level of `on`;
// nothing for a line that cannot be switched.
std::optional<bool> bitFor(const HotWireLine& line, bool on) {
    if (!line.activeLow && !line.activeHigh) return std::nullopt;
    for (const WirePin& p : wirePins) {
        if (line.pin != QLatin1String(p.text)) continue;
        const bool pinLow = line.activeLow ? on : !on;
        return p.inverted ? pinLow : !pinLow;
    }
    return std::nullopt;
}

} // namespace

HotWireLine currentHotWireLine() {
    SetupWindow* f = setupWindow();
    HotWireLine line;
    line.pin = f->enable->currentText();
    line.bitText = f->enable_hold_bit->text();
    line.activeLow = f->active_low->isChecked();
    line.activeHigh = f->active_high->isChecked();
    return line;
}

bool hotWireInUse() { return setupWindow()->enable->currentText() != kHotWireNotUsed; }


bool writeHotWire(const HotWireLine& line, bool on) {
    const std::optional<bool> setBit = bitFor(line, on);
    if (!setBit) return false;
    const int16_t port = ms().Port.ControlPort;
    if (*setBit)
        SetPortBit(port, wireBit(line));
    else
        ClrPortBit(port, wireBit(line));
    return true;
}

std::optional<bool> readHotWire(const HotWireLine& line) {
    const std::optional<bool> onBit = bitFor(line, true);
    if (!onBit) return std::nullopt;
    // A port driven by direct I/O may read its control lines back as the
    // pins stand, not as written; only these two give the register itself.
    const QString backend = portIo().backendName(ms().Port.DataPort);
    if (backend != QLatin1String("virtual") && backend != QLatin1String("ppdev")) return std::nullopt;
    return (GetPortBit(ms().Port.ControlPort, wireBit(line)) != 0) == *onBit;
}
