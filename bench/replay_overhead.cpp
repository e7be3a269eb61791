// What the program itself spends per Tick, waits left out: planning a long
// move, replaying it in its move window, and replaying a cut in the foam
// cut-progress window. The port records in memory and the counter jumps a
// second at every read, so each step wait ends at its first look; what
// remains is the loops' own work, the port calls and one event pass a Tick.
#include "bench/benchsupport.h"
#include "cutrun/foamcutwindow.h"
#include "machine/setupwindow.h"
#include "motion/movewindow.h"
#include "motion/planmove.h"
#include "platform/counter.h"
#include "platform/portio.h"
#include <QCheckBox>
#include <QLineEdit>
#include <array>
#include <vector>

namespace {

// The registers in memory, every byte written kept.
class RecordingPort : public PortIo {
public:
    std::array<uint8_t, 0x400> registers{};
    std::vector<uint8_t> outBytes;
    int64_t calls = 0;
    void PortOut(int16_t port, uint8_t value) override {
        ++calls;
        registers[size_t(port) & 0x3FF] = value;
        outBytes.push_back(value);
    }
    void ClrPortBit(int16_t port, uint8_t bit) override { ++calls; registers[size_t(port) & 0x3FF] &= uint8_t(~(1u << bit)); }
    void SetPortBit(int16_t port, uint8_t bit) override { ++calls; registers[size_t(port) & 0x3FF] |= uint8_t(1u << bit); }
    void NotPortBit(int16_t port, uint8_t bit) override { ++calls; registers[size_t(port) & 0x3FF] ^= uint8_t(1u << bit); }
    int16_t GetPortBit(int16_t port, uint8_t bit) override { ++calls; return (registers[size_t(port) & 0x3FF] >> bit) & 1; }
    QString backendName(int16_t) override { return QStringLiteral("recording"); }
};

QuietDialogs quiet;
RecordingPort port;
SteppingCounter counter(1000000000);   // one second per read

void setUpMachine() {
    setUpBenchMachine();
    MachineState& m = ms();
    m.Values.SpeedSliderMax = 30;
    m.Timing.MoveSpeed = Currency::fromInt(10);
    m.Timing.CutSpeed = Currency::fromInt(5);
    m.Motion.HomeIsSet = true;
}

// A diagonal of 10 inches on X and 6 on Y at both towers: 40000 Ticks.
const AxisPosition kTarget{10, 10, 6, 6};

void addPerTick(benchmark::State& state, int64_t ticks) {
    state.counters["ticks_per_run"] = double(ticks) / std::max<int64_t>(1, state.iterations());
    // Seconds per Tick, shown with its SI prefix (us).
    state.counters["time_per_tick"] =
        benchmark::Counter(double(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlanMove(benchmark::State& state) {
    setUpMachine();
    int64_t ticks = 0;
    for (auto _ : state) {
        ms().Motion.StepsFromHome = {};
        ms().Plan = {};
        PlanMove(kTarget, returnHomeCommand());
        ticks += ms().Plan.MovePlanLength;
    }
    if (ticks == 0) state.SkipWithError(("no plan made: " + quiet.lastMessage).toStdString().c_str());
    addPerTick(state, ticks);
}

void BM_MoveReplay(benchmark::State& state) {
    setUpMachine();
    PlanMove(kTarget, returnHomeCommand());
    ReturnHomeWindow* window = returnHomeWindow();
    port.calls = 0;
    int64_t ticks = 0;
    for (auto _ : state) {
        port.outBytes.clear();
        // A plan is made once; hand the same plan to the window again.
        handPlanTo(QStringLiteral("Form16"));
        window->Command1_Click();
        ticks += int64_t(port.outBytes.size());
    }
    if (ticks == 0) state.SkipWithError(("nothing replayed: " + quiet.lastMessage).toStdString().c_str());
    addPerTick(state, ticks);
    state.counters["port_calls_per_tick"] = double(port.calls) / std::max<int64_t>(1, ticks);
}

// A 200-point foam profile pair on 10-inch chords and a cut of 199 segments
// of 200 Ticks each: 39800 Ticks, the dwell never asked for.
void writeCut() {
    QByteArray profile;
    for (int k = 0; k < 200; ++k)
        profile += QByteArray::number(k / 199.0) + ' ' + QByteArray::number((k % 20) / 200.0) + "\r\n";
    writeBenchWorkingSet(profile, 199, 200, false);
}

void BM_CutReplay(benchmark::State& state) {
    setUpMachine();
    writeCut();
    setupWindow()->lead_in->setChecked(false);
    FoamCutWindow* window = foamCutWindow();
    window->Form_Activate();
    window->Text1->setText(QStringLiteral("0"));
    int64_t ticks = 0;
    for (auto _ : state) {
        port.outBytes.clear();
        window->BeginCut();
        ticks += int64_t(port.outBytes.size());
    }
    if (ticks == 0) state.SkipWithError(("nothing cut: " + quiet.lastMessage).toStdString().c_str());
    addPerTick(state, ticks);
}

}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    if (!program.ready()) return 1;
    setDialogs(&quiet);
    setPortIo(&port);
    setPerfCounter(&counter);
    port.outBytes.reserve(1 << 16);

    registerBench("PlanMove/40000_ticks", BM_PlanMove);
    registerBench("MoveReplay/40000_ticks", BM_MoveReplay);
    registerBench("CutReplay/39800_ticks", BM_CutReplay);
    const int result = program.run(argc, argv);

    setPerfCounter(nullptr);
    setPortIo(nullptr);
    setDialogs(nullptr);
    return result;
}
