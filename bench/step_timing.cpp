// Step output timing: how closely each step's high and low time and its whole
// period follow the asked delay with the real counter, and what the port
// calls and one event pass cost per step. The port is the real port-I/O
// library on a virtual port in a folder of this run's own, each call stamped
// with the counter. The loaded variant measures the same while every other
// core is kept busy, once at the priority the program started with and once
// inside a timer-resolution request, which raises it where permitted; and
// once as a jog of Single Axis Control, with the main menu made the active
// window halfway through, as an operator's click into it would.
#include "bench/benchsupport.h"
#include "machine/formbase.h"
#include "machine/machinestate.h"
#include "machine/stepoutput.h"
#include "motion/singleaxisjogwindow.h"
#include "platform/counter.h"
#include "platform/dialogs.h"
#include "platform/portio.h"
#include "platform/processpriority.h"
#include "platform/programfolder.h"
#include "platform/timerperiod.h"
#include "shell/mainmenu.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include <QApplication>
#include <QChildEvent>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int32_t stepsPerInch = 1000;

// All four axes step together, direction lines high, as in a diagonal move.
void setUpMachine() {
    resetMachineState();
    MachineState& m = ms();
    m.Port.DataPort = 0x378;
    m.Port.ControlPort = 0x37A;
    m.Port.StepBit = {0, 2, 4, 6};
    m.Port.DirBit = {1, 3, 5, 7};
    m.Values.StepsPerInch = stepsPerInch;
    m.Motion.PortByte = 0xFF;
    m.Motion.HomeIsSet = true;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5));
    return v[i];
}

void addFigures(benchmark::State& state, const char* name, const std::vector<double>& errorsUs) {
    const std::string n = name;
    state.counters[n + "_err_median_us"] = percentile(errorsUs, 0.5);
    state.counters[n + "_err_p99_us"] = percentile(errorsUs, 0.99);
    state.counters[n + "_err_max_us"] =
        errorsUs.empty() ? 0 : *std::max_element(errorsUs.begin(), errorsUs.end());
}

// Speed = rate x 60 / StepsPerInch in/min, so the period
// 60000 / (StepsPerInch x speed) ms is 1000 / rate ms.
Currency speedFor(int rate) { return Currency::fromRaw(int64_t(rate) * 60 * 10000 / stepsPerInch); }

// The figures of what the port saw: high and low time against the asked
// ones, and the worst distance of a step's start from the one before against
// the asked period.
void addStepFigures(benchmark::State& state, const StampingPort& port, double highAskedUs,
                    const std::vector<double>& eventPassesUs = {}) {
    const double lowAskedUs = 1000.0;
    std::vector<double> highErr, lowErr;
    double worstPeriodErrUs = 0;
    int64_t portNs = 0;
    int steps = 0;
    int64_t lastOut = -1;
    const auto& c = port.calls;
    for (size_t i = 0; i < c.size(); ++i) {
        portNs += c[i].left - c[i].entered;
        if (!c[i].out) continue;
        ++steps;
        if (lastOut >= 0)
            worstPeriodErrUs = std::max(worstPeriodErrUs,
                                        std::abs((c[i].entered - lastOut) / 1e3 - highAskedUs - lowAskedUs));
        lastOut = c[i].entered;
        size_t j = i + 1;
        if (j < c.size() && !c[j].out) highErr.push_back((c[j].entered - c[i].entered) / 1e3 - highAskedUs);
        while (j + 1 < c.size() && !c[j + 1].out) ++j;
        if (j + 1 < c.size()) lowErr.push_back((c[j + 1].entered - c[j].entered) / 1e3 - lowAskedUs);
    }
    addFigures(state, "high", highErr);
    addFigures(state, "low", lowErr);
    state.counters["period_err_worst_us"] = worstPeriodErrUs;
    state.counters["port_calls_us_per_step"] = steps ? portNs / 1e3 / steps : 0;
    if (!eventPassesUs.empty()) {
        state.counters["event_pass_median_us"] = percentile(eventPassesUs, 0.5);
        state.counters["event_pass_p99_us"] = percentile(eventPassesUs, 0.99);
        // The first pass of a loop may lay out and paint what changed before
        // it; every later one is what a step costs.
        state.counters["event_pass_max_after_first_us"] =
            eventPassesUs.size() > 1 ? *std::max_element(eventPassesUs.begin() + 1, eventPassesUs.end()) : 0;
    }
    state.counters["asked_high_us"] = highAskedUs;
    state.counters["steps"] = steps;
}

// The worst period error among the `count` steps that start after PortOut
// number `firstOut` (the first is 1).
double worstPeriodErrorAfter(const StampingPort& port, size_t firstOut, size_t count, double periodAskedUs) {
    double worst = 0;
    size_t outs = 0;
    int64_t lastOut = -1;
    for (const StampingPort::Call& c : port.calls) {
        if (!c.out) continue;
        ++outs;
        if (outs > firstOut && lastOut >= 0)
            worst = std::max(worst, std::abs((c.entered - lastOut) / 1e3 - periodAskedUs));
        lastOut = c.entered;
        if (outs >= firstOut + count) break;
    }
    return worst;
}

double highAskedUsFor(int rate) { return stepDelayFor(stepsPerInch, speedFor(rate)).toDouble() * 1000.0; }

// Runs the benchmark's steps at `rate` and adds the figures.
void measureSteps(benchmark::State& state, int rate) {
    const Currency speed = speedFor(rate);
    setUpMachine();
    StampingPort port;
    port.calls.reserve(static_cast<size_t>(state.max_iterations) * 6 + 16);
    setPortIo(&port);
    MonotonicCounter clock;
    std::vector<double> eventPassesUs;
    eventPassesUs.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        EmitStep(speed);
        const int64_t t = clock.now();
        QCoreApplication::processEvents();   // the loops' one event pass per step
        eventPassesUs.push_back(double(clock.now() - t) / 1e3);
    }
    setPortIo(nullptr);
    addStepFigures(state, port, highAskedUsFor(rate), eventPassesUs);
    state.counters["event_pass_us_per_step"] =
        eventPassesUs.empty() ? 0 : std::accumulate(eventPassesUs.begin(), eventPassesUs.end(), 0.0) /
                                        double(eventPassesUs.size());
}

// Counts every event the application delivers, by kind and receiver.
class EventCounter : public QObject {
public:
    std::map<std::string, long> counts;
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QMetaEnum kinds = QMetaEnum::fromType<QEvent::Type>();
        const char* kind = kinds.valueToKey(event->type());
        std::string name = kind ? kind : std::to_string(int(event->type()));
        name += ' ';
        name += receiver->objectName().isEmpty() ? receiver->metaObject()->className()
                                                  : receiver->objectName().toStdString();
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)
            name += std::string(" (") + static_cast<QChildEvent*>(event)->child()->metaObject()->className() + ")";
        ++counts[name];
        return false;
    }
};

// Arguments: steps per second. What one event pass per step delivers, counted
// over the benchmark's steps after a warm-up of the same rate; the counts are
// printed per step, and the times of this run (which the filter slows) are
// not figures.
void BM_StepOutputEvents(benchmark::State& state) {
    const Currency speed = speedFor(static_cast<int>(state.range(0)));
    setUpMachine();
    StampingPort port;
    setPortIo(&port);
    for (int i = 0; i < 200; ++i) {
        EmitStep(speed);
        QCoreApplication::processEvents();
    }
    EventCounter counter;
    qApp->installEventFilter(&counter);
    long steps = 0;
    for (auto _ : state) {
        EmitStep(speed);
        QCoreApplication::processEvents();
        ++steps;
    }
    qApp->removeEventFilter(&counter);
    setPortIo(nullptr);
    long total = 0;
    std::printf("events per step over %ld steps at %ld steps/s (kind, receiver):\n", steps, long(state.range(0)));
    for (const auto& [name, count] : counter.counts) {
        total += count;
        std::printf("  %8.3f  %s\n", double(count) / double(steps), name.c_str());
    }
    std::printf("  %8.3f  in all\n", steps ? double(total) / double(steps) : 0.0);
    state.counters["events_per_step"] = steps ? double(total) / double(steps) : 0;
}

// One argument: steps per second.
void BM_StepOutput(benchmark::State& state) { measureSteps(state, static_cast<int>(state.range(0))); }

// Processes that only spin, one for every core but the one the steps need;
// they go when this goes, even if the benchmark dies.
class BusyCores {
public:
    BusyCores() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i + 1 < cores; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                volatile unsigned long spins = 0;
                for (;;) spins = spins + 1;
            }
            if (pid > 0) pids_.push_back(pid);
        }
    }
    ~BusyCores() {
        for (pid_t pid : pids_) kill(pid, SIGKILL);
        for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
    }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;
    int count() const { return static_cast<int>(pids_.size()); }

private:
    std::vector<pid_t> pids_;
};

// Milliseconds of all cores' time the hypervisor gave to other guests, from
// /proc/stat; 0 on a machine of its own. No priority inside this system can
// win that time back, so a worst period that matches it is the host's.
double hostStealMs() {
    std::ifstream stat("/proc/stat");
    std::string cpu;
    long long field[8]{};
    stat >> cpu;
    for (long long& f : field) stat >> f;
    return static_cast<double>(field[7]) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Times the scheduler took the processor from this thread: the stalls a
// priority can prevent.
long involuntarySwitches() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

// Arguments: steps per second, and 1 to measure inside a timer-resolution
// request. The busy processes start before the request, so they keep the
// priority the program started with.
void BM_StepOutputLoaded(benchmark::State& state) {
    const bool raised = state.range(1) != 0;
    BusyCores load;
    if (raised) timeBeginPeriod(1);
    state.counters["nice"] = processPriority().niceValue();
    const double stealBefore = hostStealMs();
    const long switchesBefore = involuntarySwitches();
    measureSteps(state, static_cast<int>(state.range(0)));
    state.counters["involuntary_switches"] = static_cast<double>(involuntarySwitches() - switchesBefore);
    state.counters["host_steal_ms"] = hostStealMs() - stealBefore;
    if (raised) timeEndPeriod(1);
    state.counters["busy_processes"] = load.count();
    state.counters["cores"] = std::thread::hardware_concurrency();
}

// Arguments: steps per second and the number of steps. The jog as the
// operator runs it: Single Axis Control opened and active, X1 Back; halfway
// through, the main menu becomes the active window. The busy processes start
// before the window is opened.
void BM_StepOutputLoadedOtherWindowActive(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    const int64_t steps = state.range(1);
    BusyCores load;
    setUpMachine();
    MachineState& m = ms();
    m.Values.SpeedSliderMax = static_cast<int16_t>(60000 / stepsPerInch * 2);
    m.Timing.MoveSpeed = speedFor(rate);
    m.Patterns.X1BackStep = 0xFF;   // all four axes, as in the plain runs
    SingleAxisJogWindow* jog = singleAxisJogWindow();
    jog->showForm();
    jog->Text1->setText(QString::number(double(steps) / stepsPerInch));
    // Shown and drawn before the operator clicks: the first paint of the
    // program's windows is no step's business.
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
    state.counters["nice"] = processPriority().niceValue();

    StampingPort port;
    port.calls.reserve(static_cast<size_t>(steps) * 6 + 16);
    port.hookAt = static_cast<size_t>(steps / 2);
    double niceAfter = 99;
    double activationMs = 0;
    port.hook = [&] {
        // In the loop's next event pass, as a click would arrive. Showing and
        // activating the window takes that one pass longer than the others.
        QTimer::singleShot(0, qApp, [&activationMs] {
            MonotonicCounter clock;
            const int64_t t = clock.now();
            mainMenu()->showForm();
            activationMs = double(clock.now() - t) / 1e6;
        });
        port.hookAt = static_cast<size_t>(steps * 3 / 4);
        port.hook = [&] {
            niceAfter = processPriority().niceValue();
            port.hook = nullptr;
        };
    };
    setPortIo(&port);
    const double stealBefore = hostStealMs();
    const long switchesBefore = involuntarySwitches();
    for (auto _ : state) jog->Command2->click();
    state.counters["involuntary_switches"] = static_cast<double>(involuntarySwitches() - switchesBefore);
    state.counters["host_steal_ms"] = hostStealMs() - stealBefore;
    setPortIo(nullptr);
    addStepFigures(state, port, highAskedUsFor(rate));
    state.counters["nice_other_window_active"] = niceAfter;
    state.counters["activation_pass_ms"] = activationMs;
    // The activation's whole cost: the pass that shows the window and those
    // right after it that lay out and paint what changed.
    state.counters["activation_period_err_us"] =
        worstPeriodErrorAfter(port, static_cast<size_t>(steps / 2), 10, highAskedUsFor(rate) + 1000.0);
    state.counters["other_window_active"] = mainWindow()->activeChild() == mainMenu();
    state.counters["busy_processes"] = load.count();
    state.counters["cores"] = std::thread::hardware_concurrency();
}

}  // namespace

int main(int argc, char** argv) {
    // Never real hardware: the virtual port, in a folder that goes at exit.
    QTemporaryDir portDir;
    setenv("ZEPH_VIRTUAL_DIR", portDir.path().toLocal8Bit().constData(), 1);
    setenv("ZEPH_BACKEND", "virtual", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);   // the library is found beside the program
    // The program for the jog, in a folder of its own without settings.
    QTemporaryDir programDir;
    setProgramFolder(programDir.path());
    QuietDialogs quiet;   // the program without settings.txt says so
    setDialogs(&quiet);
    startWirebench();

    // Steps per run chosen so each rate takes two to four seconds.
    const std::pair<int, int> rates[] = {{1, 4}, {10, 30}, {100, 200}, {1000, 2000}};
    for (const auto& [rate, steps] : rates)
        benchmark::RegisterBenchmark("StepOutput", BM_StepOutput)
            ->Arg(rate)
            ->Iterations(steps)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RegisterBenchmark("StepOutputEvents", BM_StepOutputEvents)
        ->Arg(1000)
        ->Iterations(3000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // Ten seconds each: a stall of tens of milliseconds comes a few times a
    // minute under load, and the worst period is the figure that matters.
    for (const int raised : {0, 1})
        benchmark::RegisterBenchmark("StepOutputLoaded", BM_StepOutputLoaded)
            ->Args({1000, raised})
            ->ArgNames({"rate", "raised"})
            ->Iterations(10000)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RegisterBenchmark("StepOutputLoadedOtherWindowActive", BM_StepOutputLoadedOtherWindowActive)
        ->Args({1000, 10000})
        ->ArgNames({"rate", "steps"})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    unloadAllForms();
    delete existingMainWindow();
    setDialogs(nullptr);
    setProgramFolder({});
    return 0;
}
