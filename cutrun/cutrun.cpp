#include "cutrun/cutrun.h"
#include "cutrun/cutspeedslider.h"
#include "cutrun/cutwindow.h"
#include "machine/errorreport.h"
#include "machine/exclusivework.h"
#include "machine/setupwindow.h"
#include "machine/machinestate.h"
#include "machine/stepoutput.h"
#include "machine/textrecords.h"
#include "machine/vbconv.h"
#include "platform/asxtoolbar.h"
#include "platform/dialogs.h"
#include "platform/dxfreader.h"
#include "platform/programfolder.h"
#include "platform/runtimeerror.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <memory>
#include <utility>

namespace {
// One cut at a time in the whole program: a Begin Cut from the events of a
// running cut, in either window, would interleave two cuts' steps.
bool cutRunning = false;
} // namespace

bool CutWindow::anyCutRunning() { return cutRunning; }

int32_t leadSteps() {
    const MachineValues& v = ms().Values;
    const Currency length = Currency::fromInt(v.StepsPerInch) * v.LeadInAmount;
    return CLng(length.toDouble());
}

uint8_t leadPattern(int16_t tower1, int16_t tower2) {
    const int16_t sum = addInteger(tower1, tower2);
    if (sum < 0 || sum > 255) raiseError(Err::Overflow);
    return static_cast<uint8_t>(sum);
}

// One run of a cut file: its lead lengths, segment and record counters and
// open files live here and nowhere else, so nothing that runs in the run's
// event passes (an activation of the window included) can change them.
class CutRun {
public:
    explicit CutRun(CutWindow* window) : window_(window) {}

    // False once the run is to end: a stop was asked for, or the window was
    // unloaded under it by the program's exit.
    bool letEventsRun() {
        QCoreApplication::processEvents();
        return !stopRequested();
    }

    // A window unloaded under the run (a dialog of the setup window, read
    // afresh, lets events run too) counts as a stop.
    bool stopRequested() const { return !CutWindow::stillLoaded(window_) || window_->stop_flag == 1; }

    void execute() {
        SetupWindow* setup = setupWindow();
        const StepPatternTable& t = ms().Patterns;
        if (setup->lead_in->isChecked()) {
            if (setup->horizontal->isChecked() && !leadMove(t.X1ForwardStep, t.X2ForwardStep)) return;
            if (setupWindow()->vertical->isChecked() && !leadMove(t.Y1DownStep, t.Y2DownStep)) return;
        }
        if (!replay()) return;
        setup = setupWindow();
        if (!setup->lead_in->isChecked()) return;
        if (setup->horizontal->isChecked()) {
            const bool ok = setup->lead_out->isChecked() ? leadMove(t.X1BackStep, t.X2BackStep)
                                                         : leadMove(t.X1ForwardStep, t.X2ForwardStep);
            if (!ok) return;
        }
        setup = setupWindow();
        if (setup->vertical->isChecked()) {
            const bool ok = setup->lead_out->isChecked() ? leadMove(t.Y1UpStep, t.Y2UpStep)
                                                         : leadMove(t.Y1DownStep, t.Y2DownStep);
            if (!ok) return;
        }
    }

private:
    // Both towers the lead length in one direction; the pattern is this
    // move's own, taken from the step values as the move starts.
    bool leadMove(int16_t tower1, int16_t tower2) {
        const int32_t n = leadSteps();
        ClearStepBits();
        if (n < 1) return true;
        const uint8_t pattern = leadPattern(tower1, tower2);
        for (int32_t i = 1; i <= n; ++i) {
            step(pattern);
            if (!letEventsRun()) return false;
        }
        return true;
    }

    void step(uint8_t pattern) {
        ms().Motion.PortByte = pattern;
        EmitStep(ms().Timing.CutSpeed);
    }

    bool replay() {
        RecordReader ticks(programFile(QStringLiteral("cut.ct1")));
        RecordReader counts(programFile(QStringLiteral("cut_cnt.ct2")));
        int32_t previous = 0;
        int32_t segment = 0;
        while (!counts.atEnd()) {
            if (stopRequested()) return false;
            ++segment;
            int32_t count = 0;
            bool found = false;
            while (!counts.atEnd()) {
                count = counts.readLong();
                if (count != 0) { found = true; break; }
                DelayMs(dwell_);
            }
            if (!found) break;
            for (int64_t r = int64_t(previous) + 1; r <= count; ++r) {
                step(CByte(ticks.readDouble()));
                if (!letEventsRun()) return false;
            }
            drawFinished(segment);
            previous = count;
            if (!letEventsRun()) return false;
        }
        return true;
    }

    void drawFinished(int32_t k) {
        auto draw = [k](DXFReader* view, const std::vector<ProfilePoint>& points, float scale) {
            if (k < 1 || static_cast<size_t>(k) + 1 > points.size()) raiseError(Err::SubscriptOutOfRange);
            const ProfilePoint& a = points[static_cast<size_t>(k - 1)];
            const ProfilePoint& b = points[static_cast<size_t>(k)];
            const double s = scale;
            view->DxfDrawLine(CSng(a.x * s), CSng(a.y * s), CSng(b.x * s), CSng(b.y * s), kCutTraceColour);
        };
        draw(window_->DXFReader1, window_->LeftProfilePoints, window_->LeftProfileScale);
        draw(window_->DXFReader2, window_->RightProfilePoints, window_->RightProfileScale);
    }

public:
    Currency dwell_;

private:
    QPointer<CutWindow> window_;
};

void CutWindow::BeginCut() {
    // Begin Cut is disabled during a cut; a click that still reaches here
    // from a running cut's events (or the other window's) starts nothing.
    if (cutting_) return;
    // Nor while anything else drives the machine or writes the working set
    // this cut reads.
    const ExclusiveWork work = ExclusiveWork::begin(WorkKind::Cut, windowTitle(), QStringLiteral("Begin Cut"));
    if (!work || cutRunning) return;
    const QPointer<CutWindow> alive(this);
    // Kept apart from the window, which the run's events may delete.
    const QString runTag = QString::fromLatin1(design_.runTag);
    cutting_ = true;
    cutRunning = true;
    // The exit of every run: after its end, a stop, an error, or the window
    // unloaded under it by the program's exit.
    struct Exit {
        QPointer<CutWindow> window;
        ~Exit() {
            cutRunning = false;
            if (window) window->finishCut();
        }
    } exit{alive};

    try {
        asxToolbar1->setButtonEnabled(1, false);
        stop_flag = 0;
        setCursor(Qt::BusyCursor);
        Slider1->setFocus();
        CutRun run(this);
        run.dwell_ = Currency::fromDouble(Val(Text1->text()));
        ms().Timing.DelayValueMs = run.dwell_;
        // A run-time error leaving the run brings the step lines low.
        StepLoopScope loop;
        run.execute();
    } catch (const RuntimeError& e) {
        ErrorReport(e, runTag);
    }
}

void CutWindow::finishCut() {
    cutting_ = false;
    asxToolbar1->setButtonEnabled(1, true);
    DXFReader1->DxfRefresh();
    DXFReader2->DxfRefresh();
    DrawDelayMarkers();
    unsetCursor();
    // A close asked for during the cut is carried out now that the cut has
    // let go of the window (unloadForm reports its own errors).
    if (std::exchange(unloadAfterCut_, false)) unloadForm();
}

void CutWindow::StopCut() {
    stop_flag = 1;
    Label5->setText(QStringLiteral("0"));
}

void CutWindow::PauseCut() {
    dialogs().message(QStringLiteral(" Cutting Process Paused \r Click OK to Continue"));
}
