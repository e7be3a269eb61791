#pragma once
#include "machine/machinestate.h"
#include <optional>

// What a run drives the machine with: the pins, the step patterns, and the
// steps per inch with the values derived from the setup.
struct MachineSetup {
    PortConfig Port;
    MachineValues Values;
    StepPatternTable Patterns;
};

// Held around every change of the machine setup (the setup window's apply,
// at its Done and whenever it is created and reads settings.txt). While work
// holds the program's work slot, a run keeps the setup it started with: the
// change is made aside and put in force when the work lets the slot go.
// Otherwise it is made at once.
//
// Which applies when, during a run: the operator's Done is refused outright
// (machine/setupwindow.cpp), so nothing is written and the operator knows
// the change did not happen; the window's own load, which any read of one
// of its controls may start (after its close box, say) and which cannot be
// refused without leaving the controls empty, is what is held here.
class SetupChange {
public:
    SetupChange();
    // Also when the change ends with a run-time error: what it applied up to
    // the error is kept (in force, or held for after the run).
    ~SetupChange();
    SetupChange(const SetupChange&) = delete;
    SetupChange& operator=(const SetupChange&) = delete;

private:
    // The setup of the running work, while the change is made aside.
    std::optional<MachineSetup> runs_;
    // Steps per inch in force before the change, to redraw the position
    // readout when the change puts others in force.
    int32_t stepsPerInchBefore_;
};

// True while a setup waits for the running work to end.
bool setupHeldForRun();
// The work let the slot go: a setup held meanwhile is put in force.
void putHeldSetupInForce();
