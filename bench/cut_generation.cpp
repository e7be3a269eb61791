// Cut-file generation speed: ticks and file bytes per second for a wing of
// two real 200-point sections (NACA 2412 root, NACA 0012 tip) at 4000 steps
// per inch, through the generators' shared routine from backup to the save
// dialog, which is answered with cancel. Everything lives in a folder of
// this run's own.
#include "bench/benchsupport.h"
#include "cutgen/generatecutfile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

class SilentView : public GenerationView {
public:
    void clearStop() override {}
    bool stopRequested() const override { return false; }
    void beginBusy() override {}
    void showSegment(int32_t, int32_t, int32_t) override {}
    void endBusy() override {}
    void showIdle() override {}
};

// A NACA 4-digit section by its standard formula, Selig order (upper
// surface trailing edge to leading edge, then the lower surface back),
// cosine spaced, 100 points a surface.
QByteArray nacaSection(const char* name, double m, double p, double t) {
    auto point = [&](double x, bool upper) {
        const double yt = 5 * t * (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x +
                                   0.2843 * x * x * x - 0.1015 * x * x * x * x);
        double yc = 0, slope = 0;
        if (m > 0) {
            const double q = x < p ? p * p : (1 - p) * (1 - p);
            yc = x < p ? m / q * (2 * p * x - x * x) : m / q * ((1 - 2 * p) + 2 * p * x - x * x);
            slope = 2 * m / q * (p - x);
        }
        const double th = std::atan(slope), s = upper ? 1 : -1;
        return QByteArray::number(x - s * yt * std::sin(th), 'f', 6) + ' ' +
               QByteArray::number(yc + s * yt * std::cos(th), 'f', 6) + "\r\n";
    };
    QByteArray out = QByteArray(name) + "\r\n";
    for (int k = 99; k >= 0; --k) out += point((1 - std::cos(M_PI * k / 99)) / 2, true);
    for (int k = 1; k <= 100; ++k) out += point((1 - std::cos(M_PI * k / 100)) / 2, false);
    return out;
}

int64_t fileSize(const QString& name) { return QFileInfo(programFile(name)).size(); }

void setUpMachine() {
    setUpBenchMachine();
    ms().Values.KerfAdjustment = Currency::fromDouble(0.02);
}

void BM_GenerateCutFile(benchmark::State& state) {
    QuietDialogs quiet;
    setDialogs(&quiet);
    setUpMachine();
    for (const char* name : {"temp_cut.txt", "temp_cut_cnt.txt", "temp_datinfo.txt", "cut.ct1",
                             "cut_cnt.ct2", "datinfo.ct3"})
        writeBenchFile(QString::fromLatin1(name), {});
    writeBenchFile(QStringLiteral("root.dat"), nacaSection("NACA 2412", 0.02, 0.4, 0.12));
    writeBenchFile(QStringLiteral("tip.dat"), nacaSection("NACA 0012", 0, 0, 0.12));

    GenerationRequest request;
    request.info.LeftDatPath = programFile(QStringLiteral("root.dat"));
    request.info.RightDatPath = programFile(QStringLiteral("tip.dat"));
    request.info.LeftChord = 12;
    request.info.RightChord = 8;
    request.routineTag = QString::fromLatin1(kWingGeneratorTag);
    SilentView view;

    int64_t ticks = 0, bytes = 0;
    for (auto _ : state) {
        const GenerationEnd end = GenerateCutFile(request, view);
        if (end != GenerationEnd::SaveCancelled) {
            state.SkipWithError(("generation did not complete: " + quiet.lastMessage).toStdString().c_str());
            break;
        }
        state.PauseTiming();
        QFile counts(programFile(QStringLiteral("cut_cnt.ct2")));
        counts.open(QIODevice::ReadOnly);
        const QList<QByteArray> records = counts.readAll().trimmed().split('\n');
        ticks += records.last().trimmed().toLongLong();
        bytes += fileSize(QStringLiteral("cut.ct1")) + fileSize(QStringLiteral("cut_cnt.ct2")) +
                 fileSize(QStringLiteral("datinfo.ct3"));
        state.ResumeTiming();
    }
    setDialogs(nullptr);
    const int64_t runs = std::max<int64_t>(1, state.iterations());
    state.counters["ticks_per_cut"] = double(ticks) / runs;
    state.counters["bytes_per_cut"] = double(bytes) / runs;
    state.counters["ticks_per_s"] = benchmark::Counter(double(ticks), benchmark::Counter::kIsRate);
    state.counters["bytes_per_s"] = benchmark::Counter(double(bytes), benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    if (!program.ready()) return 1;
    // The backups are made in the current directory.
    QDir::setCurrent(program.folder());

    registerBench("GenerateCutFile/naca2412_naca0012_200pts", BM_GenerateCutFile);
    return program.run(argc, argv);
}
