#pragma once
#include "cutgen/datinfo.h"
#include <QString>
#include <cstdint>

// The routine tags of the two generators' error reports.
inline const char* const kWingGeneratorTag = "Module 14, GCF";
inline const char* const kFoamGeneratorTag = "Module 1, GCF";

// Motor steps of one axis over one segment: the profile is cut at its chord
// plus the wire's diameter, so count = CLng(((K / ch) + 1) * ((|d| * ch) * S)),
// evaluated in this order in double precision and rounded half to even.
// Raises error 11 for a chord of 0, error 6 beyond a 32-bit count, and
// error 5 when the count comes out negative (a negative chord), which no
// axis could step.
int32_t generatorStepCount(double d, double chord, double kerf, double stepsPerInch);

// What a generation takes from its window's boxes when it starts.
struct GenerationRequest {
    // Paths, chords, and for a wing cut (info.hasWashout) the washout texts.
    DatInfoRecord info;
    // The check boxes, which decide whether each side is sheared.
    bool leftWashoutChecked = false;
    bool rightWashoutChecked = false;
    QString routineTag;
};

// What the routine needs of its window while it runs. A window that went
// away during a run answers stopRequested() true and ignores the rest.
class GenerationView {
public:
    virtual ~GenerationView() = default;
    virtual void clearStop() = 0;                    // stop_flag = 0
    virtual bool stopRequested() const = 0;          // stop_flag is 1
    // The hourglass; the routine pairs every begin with one end.
    virtual void beginBusy() = 0;
    // Segment i of m starts, of a profile of n points.
    virtual void showSegment(int32_t i, int32_t m, int32_t n) = 0;
    // The pointer back to the default.
    virtual void endBusy() = 0;
    // The step and progress display back as between runs.
    virtual void showIdle() = 0;
};

enum class GenerationEnd {
    NoPaths,          // a path box was empty; nothing was touched
    CountsDiffer,     // the two profiles differ in points; working set put back
    Stopped,          // Stop seen; working set put back
    Failed,           // an error was reported; working set put back where backed up
    Saved,            // completed and copied to the chosen name
    SaveCancelled,    // completed; the new working set stays, unsaved
    SaveFailed,       // completed; the copy under the chosen name failed
};

// Generates the working cut-file set from the two profiles: backs up the
// working set (hold1..hold3 in the current directory), resets it from the
// templates, writes the DAT Information record, then appends the Ticks and
// counts segment by segment, letting the window's events run once per
// segment. Completed, it deletes the backups and offers the save dialog.
// Stopped or failed half way, it puts the working set back from the
// backups, so a half-made cut is never left to be run. Every error is
// reported with the request's routine tag; nothing escapes.
GenerationEnd GenerateCutFile(const GenerationRequest& request, GenerationView& view);
