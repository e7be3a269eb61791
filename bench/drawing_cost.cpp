// What the profile drawings cost the operator, in the program as it is
// started, on the virtual port with the real counter: a wing cut of a
// profile of 9, 250 (tsagi_r3a of the public airfoil corpus), 1000 and
// 3000 points at 10 in./minute and 4000 steps per inch, lead-in off.
// Per step, the event pass: what the step's low time takes beyond the 1 ms
// asked. Mid-cut the main menu is made the active window and then the cut
// window again, as an operator's clicks would: the stall is the longest
// the cut then stands still. And how long the cut window takes to open
// and the delay-point picker to show the profile.
#include "bench/benchsupport.h"
#include "cutgen/datprofile.h"
#include "cutrun/delaypointpicker.h"
#include "cutrun/wingcutwindow.h"
#include "machine/setupwindow.h"
#include "machine/windowregistry.h"
#include "platform/asxtoolbar.h"
#include "platform/dxfreader.h"
#include "shell/mainmenu.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QAbstractButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kCutSteps = 6000;   // about 9 s a cut at 1.5 ms a step (4000 steps/in, 10 in/min)

QuietDialogs quiet;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * double(v.size() - 1) + 0.5))];
}

// A symmetrical 12% section of n points, trailing edge round to trailing
// edge, spaced closer at the nose as the corpus's files are.
QByteArray sectionOf(int n) {
    QByteArray out = "BENCH " + QByteArray::number(n) + "\r\n";
    for (int k = 0; k < n; ++k) {
        const double t = double(k) / double(n - 1);        // 0 .. 1 round the section
        const double x = 0.5 * (1 + std::cos(2 * M_PI * t));   // 1 -> 0 -> 1
        const double thickness = 0.6 * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x +
                                         0.2843 * x * x * x - 0.1015 * x * x * x * x);
        const double y = t < 0.5 ? thickness : -thickness;
        out += QByteArray::number(x, 'f', 6) + ' ' + QByteArray::number(y, 'f', 6) + "\r\n";
    }
    return out;
}

QByteArray corpusFile(const char* name) {
    QFile f(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(
        QStringLiteral("../tests/cutgen/airfoils/uiuc/") + QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    return f.readAll();
}

// The working set for a profile of n points on both towers: every segment
// the same number of Ticks, some 6000 in all.
void writeWorkingSet(const QByteArray& profile, int points) {
    writeBenchWorkingSet(profile, points - 1, std::max(2, kCutSteps / (points - 1)), true);
}

void setUpMachine() {
    setBenchPortAndSteps();
    MachineState& m = ms();
    m.Values.SpeedSliderMax = 60;
    m.Timing.CutSpeed = Currency::fromInt(10);
    setupWindow()->lead_in->setChecked(false);
}

double msSince(const MonotonicCounter& clock, int64_t start) {
    return double(const_cast<MonotonicCounter&>(clock).now() - start) / 1e6;
}

struct Profile {
    const char* name;
    QByteArray (*content)();
};

// One argument: the index of the profile.
const Profile kProfiles[] = {
    {"9_points", [] { return sectionOf(9); }},
    {"tsagi_r3a", [] { return corpusFile("tsagi_r3a.dat"); }},
    {"1000_points", [] { return sectionOf(1000); }},
    {"3000_points", [] { return sectionOf(3000); }},
};

void BM_DrawingCost(benchmark::State& state) {
    const Profile& profile = kProfiles[state.range(0)];
    setUpMachine();
    const QByteArray content = profile.content();
    const int points = parseDatProfile(content, QString::fromLatin1(profile.name)).count();
    writeWorkingSet(content, points);
    MonotonicCounter clock;

    // The cut window opened from the main menu, afresh.
    if (wingCutWindowLoaded()) wingCutWindow()->unloadForm();
    QCoreApplication::processEvents();
    int64_t t = clock.now();
    mainMenu()->Command8_Click();
    QCoreApplication::processEvents();
    const double openMs = msSince(clock, t);
    WingCutWindow* window = wingCutWindow();
    const int lines = window->DXFReader2->DxfEntities().Count();
    window->Text1->setText(QStringLiteral("0"));

    // The picker shows the left profile.
    t = clock.now();
    delayPointPicker()->showForm();
    QCoreApplication::processEvents();
    const double pickerMs = msSince(clock, t);
    const int pickerLines = delayPointPicker()->DXFReader1->DxfEntities().Count();
    delayPointPicker()->hideForm();
    window->showForm();
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();

    // Away to the main menu after a third of the cut, back after half.
    constexpr size_t away = kCutSteps / 3, back = kCutSteps / 2;
    StampingPort port;
    port.calls.reserve(size_t(kCutSteps) * 6 + 64);
    port.hookAt = away;
    port.hook = [&] {
        if (port.hookAt == away) {
            QTimer::singleShot(0, qApp, [] { mainMenu()->showForm(); });
            port.hookAt = back;
        } else {
            QTimer::singleShot(0, qApp, [] { wingCutWindow()->showForm(); });
        }
    };
    setPortIo(&port);
    // Begin Cut clicked where it is shown; the cut runs inside the click.
    for (auto _ : state) qobject_cast<QAbstractButton*>(window->asxToolbar1->buttonWidget(1))->click();
    setPortIo(nullptr);

    // The low time of every step beyond the 1 ms asked, by step.
    std::vector<double> extraUs;
    const auto& c = port.calls;
    for (size_t i = 0; i + 1 < c.size(); ++i)
        if (!c[i].out && c[i + 1].out) extraUs.push_back((c[i + 1].entered - c[i].entered) / 1e3 - 1000.0);
    std::vector<double> passes;
    double stallUs = 0;
    for (size_t s = 0; s < extraUs.size(); ++s) {
        if (s + 1 >= away && s < back + 10) {
            if (s + 1 >= back) stallUs = std::max(stallUs, extraUs[s]);
            continue;
        }
        passes.push_back(extraUs[s]);
    }
    state.counters["points"] = points;
    state.counters["lines_drawn"] = lines;
    state.counters["picker_lines"] = pickerLines;
    state.counters["steps"] = double(extraUs.size() + 1);
    state.counters["pass_median_us"] = percentile(passes, 0.5);
    state.counters["pass_p95_us"] = percentile(passes, 0.95);
    state.counters["pass_p99_us"] = percentile(passes, 0.99);
    state.counters["passes_over_200us_pct"] =
        passes.empty() ? 0 : 100.0 * double(std::count_if(passes.begin(), passes.end(), [](double us) {
                                 return us > 200;
                             })) / double(passes.size());
    state.counters["pass_max_us"] = passes.empty() ? 0 : *std::max_element(passes.begin(), passes.end());
    state.counters["clickback_stall_ms"] = stallUs / 1e3;
    state.counters["window_open_ms"] = openMs;
    state.counters["picker_show_ms"] = pickerMs;
    if (lines != points - 1 || pickerLines != points - 1)
        state.SkipWithError(("profile not drawn: " + quiet.lastMessage).toStdString().c_str());
}

// One argument: the number of points of the section read from its file.
void BM_ReadProfile(benchmark::State& state) {
    const int points = int(state.range(0));
    writeBenchFile(QStringLiteral("read.dat"), sectionOf(points));
    const QString path = programFile(QStringLiteral("read.dat"));
    int64_t read = 0;
    for (auto _ : state) read += readDatProfile(path).count();
    // Seconds per point, shown with its SI prefix (us).
    state.counters["time_per_point"] =
        benchmark::Counter(double(read), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

int main(int argc, char** argv) {
    // Never real hardware: the virtual port, in a folder that goes at exit.
    QTemporaryDir portDir;
    setenv("ZEPH_VIRTUAL_DIR", portDir.path().toLocal8Bit().constData(), 1);
    setenv("ZEPH_BACKEND", "virtual", 1);
    BenchProgram program(argc, argv);
    if (!program.ready()) return 1;
    setDialogs(&quiet);   // the program without settings.txt says so
    startWirebench();

    for (int i = 0; i < int(std::size(kProfiles)); ++i)
        benchmark::RegisterBenchmark((std::string("DrawingCost/") + kProfiles[i].name).c_str(), BM_DrawingCost)
            ->Arg(i)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    for (const int points : {3000, 20000, 200000, 2000000})
        benchmark::RegisterBenchmark("ReadProfile", BM_ReadProfile)->Arg(points)->Unit(benchmark::kMillisecond);
    const int result = program.run(argc, argv);
    unloadAllForms();
    delete existingMainWindow();
    setDialogs(nullptr);
    return result;
}
