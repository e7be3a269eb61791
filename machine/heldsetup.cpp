#include "machine/heldsetup.h"
#include "machine/exclusivework.h"

namespace {
std::optional<MachineSetup> held;

MachineSetup setupInForce() {
    const MachineState& m = ms();
    return {m.Port, m.Values, m.Patterns};
}

void putInForce(const MachineSetup& setup) {
    MachineState& m = ms();
    m.Port = setup.Port;
    m.Values = setup.Values;
    m.Patterns = setup.Patterns;
}
} // namespace

SetupChange::SetupChange() {
    if (!ExclusiveWork::anyRunning()) return;
    runs_ = setupInForce();
    // A second change during the same run builds on the first one, as it
    // would have without the run.
    if (held) putInForce(*held);
}

SetupChange::~SetupChange() {
    if (!runs_) return;
    held = setupInForce();
    putInForce(*runs_);
}

bool setupHeldForRun() { return held.has_value(); }

void putHeldSetupInForce() {
    if (!held) return;
    putInForce(*held);
    held.reset();
}
