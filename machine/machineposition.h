#pragma once
#include <QString>
#include <cstdint>

// MachinePosition in inches from the Home Position, derived from the steps
// made since Home at the steps per inch in force: exact for any number of
// steps, where a sum of one step's inches at a time drifts. 0 while no
// steps per inch are in force (no step can have been made).
double inchesOfSteps(int64_t steps);

// The position line of the status bar: "X1, Y1 = 000.00000, 000.00000", three
// blanks, "X2, Y2 = …".
QString positionLine();

// The position panel as things stand: the position line while a Home
// Position is set, "Home Position has not been Set" otherwise.
void showPosition();
