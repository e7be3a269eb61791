#pragma once
#include <QString>

class AsxToolbar;

// The wire is switched on one control-register line; the setup window says
// which line and at which level it is active. Nothing reads the wire back:
// the caption of the cut window's hot-wire button is all that is known.
inline const QString kHotWireOn = QStringLiteral("Hot Wire ON");
inline const QString kHotWireOff = QStringLiteral("Hot Wire OFF");
inline const QString kHotWireNotUsed = QStringLiteral("Not Used");

// True unless the setup window's hot-wire line is "Not Used".
bool hotWireInUse();

// Puts the wire's line at its active level (on) or the other one (off), as
// the setup window holds the line and polarity at this moment. Writes
// nothing for "Not Used", an unknown line text or no polarity selected.
void writeHotWire(bool on);

// The hot-wire button: from "Hot Wire ON" the line's bit is inverted, from
// any other caption the wire is switched on. The caption changes only after
// the port write went through, so a failed write never shows a state the
// wire is not in.
void toggleHotWire(AsxToolbar& bar, int button);
