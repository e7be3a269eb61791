/*
 * Builds the connector picture from kPins, one PinShape per pin with its place and hint, and for
 * output pins a tag naming register and bit. PaintPins colours the pins of one register high, low
 * or unknown from a value and its known flag; the Paint*Pins wrappers pass the Last values and
 * LastKnown bits kept by the register table. A click on an output pin writes the port and
 * resamples at once. MirrorConnector swaps pin places for the other view, and DisableConnector
 * greys every pin until EnableConnector repaints them from the kept values.
 */
#include "lptwatch/monitorwindow.h"
#include "lptwatch/lptplatform.h"
#include "lptwatch/pinshape.h"
#include "lptwatch/portaccess.h"
#include <QToolButton>

// The 25-pin connector picture: each pin coloured by its level, the output
// pins toggled by a click, turned over for the male view.

namespace {

// A disabled picture: every pin alike, so no pin is read as a level.
const uint32_t kDisabledGrey = 0x808080;

// One pin of the connector picture in its design (female) place.
struct PinSpec {
    const char* name;
    const char* hint;
    int reg;          // 0 data, 1 status, 2 control, -1 ground
    int bit;
    bool inverted;    // the port hardware inverts this line
    bool clickable;
    int left, top;
};

const PinSpec kPins[] = {
    {"SlctOut", "Pin 13 S4 Input", 1, 4, false, false, 4, 4},
    {"PaperOut", "Pin 12 S5 Input", 1, 5, false, false, 16, 4},
    {"Busy", "Pin 11 \\S7 Input", 1, 7, true, false, 28, 4},
    {"ACK", "Pin 10 S6 Input", 1, 6, false, false, 40, 4},
    {"D7", "", 0, 7, false, true, 52, 4},
    {"D6", "Pin 8 D6 Output", 0, 6, false, true, 64, 4},
    {"D5", "Pin 7 D5 Output", 0, 5, false, true, 76, 4},
    {"D4", "Pin 6 D4 Output", 0, 4, false, true, 88, 4},
    {"D3", "Pin 5 D3 Output", 0, 3, false, true, 100, 4},
    {"D2", "Pin 4 D2 Output", 0, 2, false, true, 112, 4},
    {"D1", "Pin 3 D1 Output", 0, 1, false, true, 124, 4},
    {"D0", "Pin 2 D0 Output", 0, 0, false, true, 136, 4},
    {"STB", "Pin 1 /C0 Output", 2, 0, true, true, 148, 4},
    {"Gnd1", "Pin 25 Gnd", -1, 0, false, false, 12, 16},
    {"Gnd2", "Pin 24 Gnd", -1, 0, false, false, 24, 16},
    {"Gnd3", "Pin 23 Gnd", -1, 0, false, false, 36, 16},
    {"Gnd4", "Pin 22 Gnd", -1, 0, false, false, 48, 16},
    {"Gnd5", "Pin 21 Gnd", -1, 0, false, false, 60, 16},
    {"Gnd6", "Pin 20 Gnd", -1, 0, false, false, 72, 16},
    {"Gnd7", "Pin 19 Gnd", -1, 0, false, false, 84, 16},
    {"Gnd8", "Pin 18 Gnd", -1, 0, false, false, 96, 16},
    {"SlctIn", "Pin 17 \\C3 Output", 2, 3, true, true, 108, 16},
    {"Init", "Pin 16 C2 Output", 2, 2, false, true, 120, 16},
    {"Err", "Pin 15 S3 Input", 1, 3, false, false, 132, 16},
    {"AFD", "Pin 14 \\C1 Output", 2, 1, true, true, 144, 16},
};

// Mirroring the picture swaps the places of these pairs, reversing each row.
const char* const kMirrorPairs[][2] = {
    {"SlctOut", "STB"}, {"PaperOut", "D0"}, {"Busy", "D1"}, {"ACK", "D2"},
    {"D7", "D3"},       {"D6", "D4"},       {"Gnd1", "AFD"}, {"Gnd2", "Err"},
    {"Gnd3", "Init"},   {"Gnd4", "SlctIn"}, {"Gnd5", "Gnd8"}, {"Gnd6", "Gnd7"},
};

} // namespace

void MonitorWindow::buildConnector(QWidget* page) {
    Panel6 = new QWidget(page);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setGeometry(0, TableHeight, 193, WindowHeight - TableHeight);
    Panel6->setToolTip(QStringLiteral("Click on pin to toggle level"));
    for (const PinSpec& spec : kPins) {
        auto* shape = new PinShape(QLatin1String(spec.name), spec.left, spec.top, 9, Panel6);
        shape->setToolTip(QLatin1String(spec.hint));
        if (spec.clickable) {
            // The register goes above bit 16 and the bit mask into the low byte: STB (control, bit
            // 0) gets 2 * 65536 + 1 = 131073, and D3 gets 8.
            shape->setTag(spec.reg * 65536 + (1 << spec.bit));
            connect(shape, &PinShape::mouseDown, this,
                    [this](PinShape* s) { runGuarded([this, s] { D6MouseDown(s); }); });
        }
    }
    // Stays hidden unless shown elsewhere; while it is visible, SamplePorts lights it on each
    // sample.
    Burst = new PinShape(QStringLiteral("Burst"), 4, 20, 5, Panel6);
    Burst->hide();
    SpeedButton[1] = makeSpeedButton(Panel6, QStringLiteral("SpeedButton1"), QStringLiteral(">"),
                                     QStringLiteral("Click for settings "), 164, 4);
    connect(SpeedButton[1], &QToolButton::clicked, this, [this] { setActivePage(QStringLiteral("Config")); });
}

// Finds the child PinShape with this object name anywhere below Panel6, or returns null.
PinShape* MonitorWindow::pin(const QString& name) const { return Panel6->findChild<PinShape*>(name); }

void MonitorWindow::PaintPin(PinShape* shape, bool high) { shape->setBrushColor(high ? HighColor : LowColor); }

void MonitorWindow::PaintPins(int registerOffset, uint8_t value, bool known) {
    for (const PinSpec& spec : kPins) {
        if (spec.reg != registerOffset)
            continue;
        // The drawn level is the register bit flipped for hardware-inverted lines: Busy with
        // status bit 7 set is painted low, and D5 with data bit 5 set is painted high.
        const bool bit = (value >> spec.bit) & 1;
        PinShape* shape = pin(QLatin1String(spec.name));
        if (known)
            PaintPin(shape, bit != spec.inverted);
        else
            shape->showUnknown();
    }
}

// LastKnown holds one bit per register (data 1, status 2, control 4), in the order of the register
// offsets 0 to 2.
void MonitorWindow::PaintDataPins() { PaintPins(0, LastData, LastKnown & 1); }
void MonitorWindow::PaintStatusPins() { PaintPins(1, LastStatus, LastKnown & 2); }
void MonitorWindow::PaintControlPins() { PaintPins(2, LastControl, LastKnown & 4); }

void MonitorWindow::PaintGroundPins() {
    for (const PinSpec& spec : kPins)
        if (spec.reg < 0)
            pin(QLatin1String(spec.name))->setBrushColor(LowColor);
}

void MonitorWindow::D6MouseDown(PinShape* shape) {
    // Only clickable pins are connected to this handler; these checks leave the port untouched
    // while the picture is disabled or no port is chosen.
    if (ConnectorDisabled || BasePort == 0 || shape->Tag() == 0)
        return;
    const uint16_t address = uint16_t(BasePort + shape->Tag() / 65536);
    const uint8_t mask = uint8_t(shape->Tag() & 0xFF);
    // Reads the register and flips only the pin's bit: STB's tag 131073 writes BasePort + 2 with
    // bit 0 toggled. Resampling right away shows the new level without waiting for the timer.
    PortOut(address, uint8_t(PortIn(address) ^ mask));
    SamplePorts();
}

void MonitorWindow::MirrorConnector() {
    // Each swap exchanges the current places of a pair, so a second call restores the picture; D5,
    // the middle of the 13-pin row, keeps its place.
    for (const auto& pair : kMirrorPairs) {
        PinShape* a = pin(QLatin1String(pair[0]));
        PinShape* b = pin(QLatin1String(pair[1]));
        const QPoint placeA = a->pos();
        a->move(b->pos());
        b->move(placeA);
    }
}

void MonitorWindow::DisableConnector() {
    ConnectorDisabled = true;
    for (const PinSpec& spec : kPins)
        pin(QLatin1String(spec.name))->setBrushColor(kDisabledGrey);
}

void MonitorWindow::EnableConnector() {
    // ShowRegister skips pin painting while the picture is disabled, so every pin is repainted
    // here from the kept values.
    ConnectorDisabled = false;
    PaintGroundPins();
    PaintDataPins();
    PaintStatusPins();
    PaintControlPins();
}

