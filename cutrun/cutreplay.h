#pragma once
#include "machine/currency.h"
#include <QPointer>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class CutWindow;

// The number of steps of one lead move: StepsPerInch x LeadInAmount, exact
// to four decimals, rounded half to even; 0 or less gives no step.
int32_t leadSteps();

// One lead step's port byte: the two step values added as 16-bit numbers;
// a sum that does not fit a byte (two axes on one pin) is error 6.
uint8_t leadPattern(int16_t tower1, int16_t tower2);

// The count file as the replay sends it, segment by segment: the records
// up to the next count that is not 0 (each 0 a delay point before it), the
// segment being the cut-file records after the previous count up to that
// count, none where it does not grow. The file is read and decoded once,
// whole, when the run opens it, so a damaged record stops the run before
// its first step and the percent read-out knows the whole from the start.
class CountFileSegments {
public:
    explicit CountFileSegments(const QString& path);
    struct Segment {
        int64_t first = 0;   // the first cut-file record, from 1
        int64_t last = 0;    // the last one; less than first for none
        int64_t ticks() const { return last >= first ? last - first + 1 : 0; }
    };
    // The next segment, calling `atDelayPoint` for each 0 record on the
    // way; nothing once the file ends before a count that is not 0.
    template <class AtDelayPoint>
    std::optional<Segment> next(AtDelayPoint&& atDelayPoint) {
        while (next_ < counts_.size()) {
            const int32_t count = counts_[next_++];
            if (count == 0) {
                atDelayPoint();
                continue;
            }
            const Segment segment{int64_t(previous_) + 1, count};
            previous_ = count;
            return segment;
        }
        return std::nullopt;
    }
    bool atEnd() const { return next_ >= counts_.size(); }
    // The Ticks the whole file sends.
    int64_t ticksOfSet() const { return ticksOfSet_; }

private:
    std::vector<int32_t> counts_;
    size_t next_ = 0;
    int32_t previous_ = 0;
    int64_t ticksOfSet_ = 0;
};

// One run of a cut file: lead-in, the working set's Ticks segment by
// segment with a dwell at each delay point and the segment drawn on the
// window's views, then lead-out. Its dwell, lead lengths, segment and
// record counters and open files live here and nowhere else, so nothing
// that runs in the run's event passes (an activation of the window
// included) can change them.
class CutReplay {
public:
    // The dwell at a delay point is fixed for the whole run.
    CutReplay(CutWindow* window, Currency dwell) : dwell_(dwell), window_(window) {}

    // Runs the cut to its end, a stop, or the window unloaded under it.
    void execute();

private:
    // False once the run is to end: a stop was asked for, or the window was
    // unloaded under it by the program's exit.
    bool letEventsRun();
    // A window unloaded under the run (a dialog of the setup window, read
    // afresh, lets events run too) counts as a stop.
    bool stopRequested() const;
    // Both towers the lead length in one direction; the pattern is this
    // move's own, taken from the step values as the move starts.
    bool leadMove(int16_t tower1, int16_t tower2);
    void step(uint8_t pattern);
    bool replay();
    void drawFinished(int32_t k);
    // The percent read-out: the set's Ticks sent so far against all of
    // them. The lead moves are not counted: it reads 0 through the lead-in
    // and 100 through the lead-out.
    void showProgress();

    const Currency dwell_;
    int64_t ticksSent_ = 0;
    int64_t ticksOfSet_ = 0;
    int shownPercent_ = 0;
    QPointer<CutWindow> window_;
};
