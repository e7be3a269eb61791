/*
 * One file-local MachineState, reached through ms() and zeroed by resetMachineState.
 */
#include "machine/machinestate.h"

namespace { MachineState state; }

MachineState& ms() { return state; }
void resetMachineState() { state = MachineState{}; }
