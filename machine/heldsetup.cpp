#include "machine/heldsetup.h"
#include "machine/exclusivework.h"
#include "machine/machineposition.h"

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

// The readout is the steps counted since Home at the steps per inch in
// force: new steps per inch move every figure of it at once, not at the
// next step.
void showPositionIfStepsPerInchChanged(int32_t before) {
    if (ms().Values.StepsPerInch != before) showPosition();
}
} // namespace

SetupChange::SetupChange() : stepsPerInchBefore_(ms().Values.StepsPerInch) {
    if (!ExclusiveWork::anyRunning()) return;
    runs_ = setupInForce();
    // A second change during the same run builds on the first one, as it
    // would have without the run.
    if (held) putInForce(*held);
}

SetupChange::~SetupChange() {
    if (!runs_) {
        showPositionIfStepsPerInchChanged(stepsPerInchBefore_);
        return;
    }
    held = setupInForce();
    putInForce(*runs_);
}

bool setupHeldForRun() { return held.has_value(); }

void putHeldSetupInForce() {
    if (!held) return;
    const int32_t before = ms().Values.StepsPerInch;
    putInForce(*held);
    held.reset();
    showPositionIfStepsPerInchChanged(before);
}
