#include "cutrun/cutreplay.h"
#include "cutrun/cutspeedslider.h"
#include "cutrun/cutwindow.h"
#include "machine/setupwindow.h"
#include "machine/machinestate.h"
#include "machine/stepoutput.h"
#include "machine/textrecords.h"
#include "machine/vbconv.h"
#include "platform/dxfreader.h"
#include "platform/programfolder.h"
#include "platform/runtimeerror.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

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

CountFileSegments::CountFileSegments(const QString& path) {
    RecordReader records(path);
    int32_t previous = 0;
    while (!records.atEnd()) {
        const int32_t count = records.readLong();
        counts_.push_back(count);
        if (count == 0) continue;
        ticksOfSet_ += Segment{int64_t(previous) + 1, count}.ticks();
        previous = count;
    }
}

bool CutReplay::letEventsRun() {
    QCoreApplication::processEvents();
    return !stopRequested();
}

bool CutReplay::stopRequested() const { return unloadedOrGone(window_) || window_->stop_flag == 1; }

namespace {

// A lead option of the machine setup window, read at the moment of use. The
// window is fetched for every read and never kept: a lead move lets events
// run, in which its close box may destroy it; the next fetch loads it afresh
// from its file.
template <class Button>
bool leadOption(Button* SetupWindow::*option) {
    return (setupWindow()->*option)->isChecked();
}

} // namespace

void CutReplay::execute() {
    // A run-time error leaving the run brings the step lines low.
    StepLoopScope loop;
    // Every run starts from the beginning of the set.
    showProgress();
    const StepPatternTable& t = ms().Patterns;
    if (leadOption(&SetupWindow::lead_in)) {
        if (leadOption(&SetupWindow::horizontal) && !leadMove(t.X1ForwardStep, t.X2ForwardStep)) return;
        if (leadOption(&SetupWindow::vertical) && !leadMove(t.Y1DownStep, t.Y2DownStep)) return;
    }
    if (!replay()) return;
    if (!leadOption(&SetupWindow::lead_in)) return;
    if (leadOption(&SetupWindow::horizontal)) {
        const bool ok = leadOption(&SetupWindow::lead_out) ? leadMove(t.X1BackStep, t.X2BackStep)
                                                           : leadMove(t.X1ForwardStep, t.X2ForwardStep);
        if (!ok) return;
    }
    if (leadOption(&SetupWindow::vertical)) {
        const bool ok = leadOption(&SetupWindow::lead_out) ? leadMove(t.Y1UpStep, t.Y2UpStep)
                                                           : leadMove(t.Y1DownStep, t.Y2DownStep);
        if (!ok) return;
    }
}

bool CutReplay::leadMove(int16_t tower1, int16_t tower2) {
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

void CutReplay::step(uint8_t pattern) {
    ms().Motion.PortByte = pattern;
    // The speed this window shows and its own slider sets: CutSpeed, which
    // other windows write meanwhile, reaches it only when it shows it.
    EmitStep(window_->Slider1->shownSpeed());
}

bool CutReplay::replay() {
    RecordReader ticks(programFile(QStringLiteral("cut.ct1")));
    CountFileSegments segments(programFile(QStringLiteral("cut_cnt.ct2")));
    ticksOfSet_ = segments.ticksOfSet();
    int32_t k = 0;
    while (!segments.atEnd()) {
        if (stopRequested()) return false;
        ++k;
        const auto segment = segments.next([this] { DelayMs(dwell_); });
        if (!segment) break;
        for (int64_t r = segment->first; r <= segment->last; ++r) {
            step(CByte(ticks.readDouble()));
            ++ticksSent_;
            // Before the events run: a Stop among them sets the read-out
            // back to 0, and that must stay.
            showProgress();
            if (!letEventsRun()) return false;
        }
        drawFinished(k);
        if (!letEventsRun()) return false;
    }
    return true;
}

void CutReplay::drawFinished(int32_t k) {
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

void CutReplay::showProgress() {
    // A stop has set the read-out back to 0 for good.
    if (stopRequested()) return;
    const int percent = ticksOfSet_ > 0 ? int(std::min<int64_t>(100, ticksSent_ * 100 / ticksOfSet_)) : 0;
    if (percent == shownPercent_ && ticksSent_ > 0) return;
    shownPercent_ = percent;
    window_->Label5->setText(QString::number(percent));
}
