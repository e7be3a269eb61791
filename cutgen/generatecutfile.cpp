#include "cutgen/generatecutfile.h"
#include "cutgen/cutfiledialog.h"
#include "cutgen/cutfileset.h"
#include "cutgen/datprofile.h"
#include "cutgen/samepointcount.h"
#include "cutgen/washout.h"
#include "cutgen/workingsetlock.h"
#include "machine/errorreport.h"
#include "machine/filereplace.h"
#include "machine/machinestate.h"
#include "machine/stepsperinch.h"
#include "machine/vbconv.h"
#include "motion/segmentdda.h"
#include "platform/dialogs.h"
#include "platform/runtimeerror.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

int32_t generatorStepCount(double d, double chord, double kerf, double stepsPerInch) {
    if (chord == 0) raiseError(Err::DivisionByZero);
    const int32_t count = CLng(((kerf / chord) + 1) * ((std::fabs(d) * chord) * stepsPerInch));
    if (count < 0)
        raiseError(Err::InvalidProcedureCall,
                   runtimeErrorDescription(Err::InvalidProcedureCall) +
                       QStringLiteral(": a tower chord of %1 inches gives a negative step count; "
                                      "a chord must be greater than 0")
                           .arg(chord));
    return count;
}

namespace {

const QString kSystemFilesMissing =
    QStringLiteral("System Cut files not found, Contact Cordane support for assistance.");

// The backups of this run. Their names carry no folder; they are fixed to
// the current directory once, when they are made, so that a file dialog
// that moves the current directory during the run cannot make the restore
// look for them somewhere else.
struct Backups {
    CutFileSet files;
    bool made = false;                // all three made in this run and not yet deleted
    bool workingSetChanged = false;   // the reset replaced the working set
};

CutFileSet backupNamesNow() {
    const CutFileSet h = holdCutFileSet();
    auto absolute = [](const QString& name) { return QFileInfo(name).absoluteFilePath(); };
    return {absolute(h.cut), absolute(h.count), absolute(h.datInfo)};
}

// Under the rule of every writer: a read-only file is kept, whoever runs
// the program.
bool truncateFile(const QString& path) {
    try {
        permissionsForReplacing(path, {});
    } catch (const RuntimeError&) {
        return false;
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

// The backups are gone or unreadable, so the unfinished cut cannot be
// undone: it is emptied instead, since a cut of no Tick moves nothing.
void emptyUnfinishedCut(const Backups& backups) {
    const CutFileSet working = workingCutFileSet();
    const bool emptied = truncateFile(working.cut) && truncateFile(working.count);
    const QString folder = QDir::toNativeSeparators(QFileInfo(backups.files.cut).absolutePath());
    dialogs().message(
        emptied ? QStringLiteral("The working Cut Files could not be put back from the backups "
                                 "hold1, hold2 and hold3 in %1. They now hold no cut: load or "
                                 "generate a Cut File before cutting.")
                      .arg(folder)
                : QStringLiteral("The working Cut Files could not be put back from the backups "
                                 "hold1, hold2 and hold3 in %1 and hold an unfinished cut: do not "
                                 "run them. Load or generate a Cut File before cutting.")
                      .arg(folder));
}

// The copy back needs room for the old cut beside the working files. A
// run that filled the disk made that room with its own unfinished records,
// which are worth nothing: they are given up to make it.
void putBackFromBackups(const Backups& backups) {
    const CutFileSet working = workingCutFileSet();
    try {
        copyCutFileSet(backups.files, working);
    } catch (const RuntimeError& e) {
        if (e.number() != Err::DiskFull) throw;
        truncateFile(working.cut);
        truncateFile(working.count);
        copyCutFileSet(backups.files, working);
    }
}

void removeBackups(Backups& backups, const QString& tag) {
    if (!backups.made) return;
    backups.made = false;
    try {
        removeCutFileSet(backups.files);
    } catch (const RuntimeError& e) {
        ErrorReport(e, tag);
    }
}

// Copies the backups over the working set when the run changed it, and
// deletes them. A run refused before its reset changed nothing and has
// nothing to put back.
void restoreWorkingSet(Backups& backups, const QString& tag) {
    if (backups.workingSetChanged) {
        backups.workingSetChanged = false;
        try {
            putBackFromBackups(backups);
        } catch (const RuntimeError& e) {
            ErrorReport(e, tag);
            backups.made = false;   // kept: the only copy of the old cut
            emptyUnfinishedCut(backups);
            return;
        }
    }
    removeBackups(backups, tag);
}

// With no steps per inch every segment rounds to no step: the cut would be
// all zero counts, each read back as a delay point, and move nothing.
void refuseStepsPerInchOfNoStep() {
    const int32_t stepsPerInch = ms().Values.StepsPerInch;
    if (stepsPerInchDrives(stepsPerInch)) return;
    raiseError(Err::InvalidProcedureCall,
               runtimeErrorDescription(Err::InvalidProcedureCall) +
                   QStringLiteral(": Steps per inch is %1 in the Machine Setup, so the cut would "
                                  "make no step. Enter the machine's steps per inch in the Machine "
                                  "Setup, press Done and generate again")
                       .arg(stepsPerInch));
}

// Pairs the window's busy display with its end on every way out.
class BusyScope {
public:
    explicit BusyScope(GenerationView& view) : view_(view) {}
    ~BusyScope() { end(); }
    void begin() {
        if (busy_) return;
        view_.beginBusy();
        busy_ = true;
    }
    void end() {
        if (!busy_) return;
        busy_ = false;
        view_.endBusy();
    }
private:
    GenerationView& view_;
    bool busy_ = false;
};

// The delay points as they stand when the segment loop starts: a picker
// changing the list during the run cannot mix two lists in one count file.
std::vector<int32_t> delayPointsOfRun() {
    const DelayPointList& list = ms().Delays;
    const size_t available = list.DelayPoints.empty() ? 0 : list.DelayPoints.size() - 1;
    const size_t count = std::min(static_cast<size_t>(std::max(list.DelayPointCount, 0)), available);
    return {list.DelayPoints.begin() + 1, list.DelayPoints.begin() + 1 + static_cast<long>(count)};
}

// Appends the Ticks and counts of every segment. False when Stop was seen,
// including in the events after the last segment.
// A segment's records are written together once its Ticks are made; the
// window's events run only between segments, so nothing sees the files
// between two Ticks.
bool cutSegments(const DatProfile& left, const DatProfile& right, const DatInfoRecord& info,
                 GenerationView& view) {
    const MachineState& m = ms();
    const double kerf = m.Values.KerfAdjustment.toDouble();
    const double stepsPerInch = static_cast<double>(m.Values.StepsPerInch);
    const std::vector<int32_t> delays = delayPointsOfRun();
    const CutFileSet working = workingCutFileSet();
    const std::array<double, 4> chord{info.LeftChord, info.LeftChord, info.RightChord,
                                      info.RightChord};
    const int32_t n = left.count();
    const int32_t segments = n - 1;
    int32_t total = 0;
    std::vector<int32_t> ticks;
    for (int32_t i = 1; i <= segments; ++i) {
        const ProfilePoint& l0 = left.points[size_t(i - 1)];
        const ProfilePoint& l1 = left.points[size_t(i)];
        const ProfilePoint& r0 = right.points[size_t(i - 1)];
        const ProfilePoint& r1 = right.points[size_t(i)];
        const std::array<double, 4> d{l1.x - l0.x, l1.y - l0.y, r1.x - r0.x, r1.y - r0.y};
        std::array<int32_t, 4> steps{};
        for (size_t k = 0; k < 4; ++k)
            steps[k] = generatorStepCount(d[k], chord[k], kerf, stepsPerInch);

        view.showSegment(i, segments, n);
        if (view.stopRequested()) return false;

        ticks.clear();
        SegmentDDA(d, steps, [&](int32_t, uint8_t byte) {
            ms().Motion.PortByte = byte;
            total = addLong(total, 1);
            ticks.push_back(byte);
        });
        if (!ticks.empty()) appendWholeNumberRecords(working.cut, ticks);
        std::vector<int32_t> counts{total};
        for (const int32_t point : delays)
            if (point == i) counts.push_back(0);
        appendWholeNumberRecords(working.count, counts);

        if (view.stopRequested()) return false;
        QCoreApplication::processEvents();
    }
    // A Stop (or the close box) in the events after the last segment still
    // counts: the operator asked for the old cut back and no save.
    return !view.stopRequested();
}

GenerationEnd saveWorkingSet() {
    const QString chosen = dialogs().saveFile(cutFileRequest(QStringLiteral("Save CUT File")));
    if (chosen.isEmpty()) return GenerationEnd::SaveCancelled;
    // Saved under a .ct2 or .ct3 name, the Count or DAT Information File
    // would land on the Cut File itself.
    if (namesACompanion(chosen)) {
        dialogs().message(companionSaveRefusal() +
                          QStringLiteral(" The new cut stays in the working Cut Files; save it "
                                         "under a .ct1 name with Save a Cut File."));
        return GenerationEnd::SaveFailed;
    }
    copyCutFileSet(workingCutFileSet(), savedCutFileSet(chosen));
    return GenerationEnd::Saved;
}

} // namespace

GenerationEnd GenerateCutFile(const GenerationRequest& request, GenerationView& view) {
    const DatInfoRecord& info = request.info;
    if (info.LeftDatPath.isEmpty() || info.RightDatPath.isEmpty()) {
        dialogs().message(QStringLiteral("DAT file must be entered to begin generation"),
                          QStringLiteral("DAT File not Found"));
        return GenerationEnd::NoPaths;
    }
    view.clearStop();

    const CutFileSet working = workingCutFileSet();
    Backups backups{backupNamesNow()};
    // Held to the end of the run, the putting back of a failed one and the
    // save included: another copy of the program on this folder would
    // grow the same files.
    WorkingSetLock lock;
    BusyScope busy(view);
    bool completed = false;
    auto fail = [&](const RuntimeError& e) {
        busy.end();
        view.showIdle();
        ErrorReport(e, request.routineTag);
        if (e.number() == Err::FileNotFound) dialogs().message(kSystemFilesMissing);
        restoreWorkingSet(backups, request.routineTag);
        return completed ? GenerationEnd::SaveFailed : GenerationEnd::Failed;
    };
    return onRunTimeError([&] {
        lock = WorkingSetLock::take();
        refuseStepsPerInchOfNoStep();
        copyCutFileSet(working, backups.files);
        backups.made = true;
        copyCutFileSet(templateCutFileSet(), working);
        backups.workingSetChanged = true;

        DatInfo& dat = ms().Dat;
        dat.LeftChord = info.LeftChord;
        dat.RightChord = info.RightChord;
        dat.LeftDatPath = info.LeftDatPath;
        dat.RightDatPath = info.RightDatPath;
        writeDatInfo(working.datInfo, info);

        DatProfile left = readDatProfile(info.LeftDatPath);
        DatProfile right = readDatProfile(info.RightDatPath);
        if (!samePointCount(left, right)) {
            restoreWorkingSet(backups, request.routineTag);
            return GenerationEnd::CountsDiffer;
        }
        if (info.hasWashout && request.leftWashoutChecked) applyWashout(left, info.LeftWashoutAngle);
        if (info.hasWashout && request.rightWashoutChecked)
            applyWashout(right, info.RightWashoutAngle);

        busy.begin();
        const bool finished = cutSegments(left, right, info, view);
        busy.end();
        view.showIdle();
        if (!finished) {
            restoreWorkingSet(backups, request.routineTag);
            return GenerationEnd::Stopped;
        }
        backups.workingSetChanged = false;
        completed = true;
        // The new cut is whole whether or not the backups can be deleted:
        // a backup that stays is reported, and the cut is still offered
        // for saving.
        removeBackups(backups, request.routineTag);
        return saveWorkingSet();
    }, fail);
}
