#pragma once
#include <QString>
#include <optional>

// The wire is switched on one control-register line; the setup window says
// which line and at which level it is active. The caption of the cut
// window's hot-wire button is what is known of it, read from the port when
// the window opens where the port can tell.
inline const QString kHotWireOn = QStringLiteral("Hot Wire ON");
inline const QString kHotWireOff = QStringLiteral("Hot Wire OFF");
inline const QString kHotWireNotUsed = QStringLiteral("Not Used");

// The wire's line as the setup window holds it: the pin text, the text of
// its bit number, and the polarity buttons.
struct HotWireLine {
    QString pin;
    QString bitText;
    bool activeLow = false;
    bool activeHigh = false;
    bool operator==(const HotWireLine&) const = default;
};

// Read from the setup window at this moment.
HotWireLine currentHotWireLine();

// True unless the setup window's hot-wire line is "Not Used".
bool hotWireInUse();

// Puts the line at its active level (on) or the other one (off). Writes
// nothing, and answers false, for "Not Used", an unknown pin text or no
// polarity selected.
bool writeHotWire(const HotWireLine& line, bool on);

// Whether the line is at its active level, where the port reads its
// control register back as it is (the virtual port, a port through the
// kernel driver); nothing where it cannot tell, and for "Not Used", an
// unknown pin or no polarity.
std::optional<bool> readHotWire(const HotWireLine& line);

