// What the benchmark programs share: quiet dialogs, a machine of 4000 steps
// per inch, files in the program folder, and a program run in a temporary
// folder of its own. Header only: every bench/*.cpp is a program of its own.
#pragma once
#include "cutgen/datinfo.h"
#include "machine/machinestate.h"
#include "machine/stepoutput.h"
#include "platform/counter.h"
#include "platform/dialogs.h"
#include "platform/portio.h"
#include "platform/programfolder.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>
#include <vector>

// Every question unanswered, every file dialog cancelled; the last message
// kept so that a run that went wrong says why.
class QuietDialogs : public Dialogs {
public:
    QString lastMessage;
    void message(const QString& text, const QString&, Icon) override { lastMessage = text; }
    Answer question(const QString&, const QString&) override { return Answer::No; }
    QString input(const QString&, const QString&, const QString&, bool* cancelled) override {
        if (cancelled) *cancelled = true;
        return {};
    }
    QString openFile(const FileRequest&) override { return {}; }
    QString saveFile(const FileRequest&) override { return {}; }
    bool choosePrinter(QPrinter*, const QString&) override { return false; }
};

// The real port-I/O library on a virtual port, each data-register call
// stamped with the real counter, and a hook run after a chosen PortOut.
class StampingPort : public PortIo {
public:
    struct Call {
        bool out;          // PortOut; otherwise a step line going low
        int64_t entered;   // counter at the call, about when the pins change
        int64_t left;
    };
    std::vector<Call> calls;
    ZephPortIo library;
    MonotonicCounter clock;

    // Runs at the chosen PortOut (the first is 1), after it.
    size_t hookAt = 0;
    std::function<void()> hook;

    void PortOut(int16_t port, uint8_t value) override {
        const int64_t t = clock.now();
        library.PortOut(port, value);
        calls.push_back({true, t, clock.now()});
        if (hook && ++outs_ == hookAt) hook();
    }
    void ClrPortBit(int16_t port, uint8_t bit) override {
        const int64_t t = clock.now();
        library.ClrPortBit(port, bit);
        calls.push_back({false, t, clock.now()});
    }
    void SetPortBit(int16_t port, uint8_t bit) override { library.SetPortBit(port, bit); }
    void NotPortBit(int16_t port, uint8_t bit) override { library.NotPortBit(port, bit); }
    int16_t GetPortBit(int16_t port, uint8_t bit) override { return library.GetPortBit(port, bit); }
    QString backendName(int16_t base) override { return library.backendName(base); }

private:
    size_t outs_ = 0;
};

// The benches' machine: port 0x378, step bits 1, 5, 3, 7 and direction
// bits 0, 4, 2, 6, 4000 steps per inch, the step patterns built; the rest
// of the machine state as it was.
inline void setBenchPortAndSteps() {
    MachineState& m = ms();
    m.Port.DataPort = 0x378;
    m.Port.ControlPort = 0x37A;
    m.Port.StepBit = {1, 5, 3, 7};
    m.Port.DirBit = {0, 4, 2, 6};
    m.Port.StepMask = {2, 8, 32, 128};
    m.Port.DirMask = {1, 4, 16, 64};
    m.Values.StepsPerInch = 4000;
    buildStepPatternsFrom({});
}

// That machine from zero. A bench sets what else it needs afterwards.
inline void setUpBenchMachine() {
    resetMachineState();
    setBenchPortAndSteps();
}

// Writes a file into the program folder; a bench cannot go on without it.
inline void writeBenchFile(const QString& name, const QByteArray& content) {
    QFile f(programFile(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
        std::abort();
}

// A working set cutting `profile` on both towers at chord 10: `segments`
// segments of `ticksPerSegment` Ticks each, the step bytes alternating
// between AAh and 2Ah; with `washout`, the wing cut's washout record (none).
inline void writeBenchWorkingSet(const QByteArray& profile, int segments, int ticksPerSegment, bool washout) {
    writeBenchFile(QStringLiteral("left.dat"), profile);
    writeBenchFile(QStringLiteral("right.dat"), profile);
    QByteArray cut, counts;
    for (int s = 1; s <= segments; ++s) {
        for (int t = 0; t < ticksPerSegment; ++t) cut += (t % 2 ? "42\r\n" : "170\r\n");
        counts += QByteArray::number(s * ticksPerSegment) + "\r\n";
    }
    writeBenchFile(QStringLiteral("cut.ct1"), cut);
    writeBenchFile(QStringLiteral("cut_cnt.ct2"), counts);
    DatInfoRecord r;
    r.LeftDatPath = programFile(QStringLiteral("left.dat"));
    r.RightDatPath = programFile(QStringLiteral("right.dat"));
    r.LeftChord = 10;
    r.RightChord = 10;
    if (washout) {
        r.hasWashout = true;
        r.LeftWashout = r.RightWashout = QStringLiteral("0");
        r.LeftWashoutAngle = r.RightWashoutAngle = QStringLiteral("0");
    }
    writeDatInfo(programFile(QStringLiteral("datinfo.ct3")), r);
}

// Registered in milliseconds of real time, each run at least 3 seconds.
inline void registerBench(const char* name, void (*bench)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, bench)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
}

// The offscreen application and a temporary program folder for the run;
// the program folder is given back when the run ends.
class BenchProgram {
public:
    BenchProgram(int& argc, char** argv) : app_(offscreen(argc), argv) {
        if (folder_.isValid()) setProgramFolder(folder_.path());
    }
    ~BenchProgram() { setProgramFolder({}); }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    bool ready() const { return folder_.isValid(); }
    QString folder() const { return folder_.path(); }

    // Runs the registered benchmarks.
    int run(int& argc, char** argv) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }

private:
    // The platform is chosen before the application is made; a platform
    // asked for in the environment stays.
    static int& offscreen(int& argc) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return argc;
    }

    QApplication app_;
    QTemporaryDir folder_;
};
