#pragma once
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>

class ScriptWindow;

// The toolbar's Run: checks every line of the window's script, refusing the
// whole script at the first bad line, then runs the lines in order. A Run
// pressed while the window's script runs is refused.
void RunScript(ScriptWindow& w);

// The instructions. Each gives the speed slider the focus first; the step
// loops clear stop_flag and end at the first step after a stop request. An
// error shows the routine's error report and ends that line only, with the
// step lines low (see runInstruction).
void RunMove(ScriptWindow& w, const QString& axis, const QString& direction, double distance);
void RunAngle(ScriptWindow& w, const QString& xAxis, const QString& xDirection, double xTravel,
              const QString& yAxis, const QString& yDirection, double yTravel);
void RunPause(ScriptWindow& w, int32_t milliseconds);
void RunSpeed(ScriptWindow& w, double value);
// Replays a saved cut-file set: the Cut File's records as the Count File
// divides them, dwelling Text1 ms at each delay point.
void RunCut(ScriptWindow& w, const QString& ct1Path, const QString& ct2Path);

// Leaves a running script when the window events it let run unloaded the
// window (the program's shut-down), so nothing touches the deleted window.
class ScriptWindowGone : public std::exception {
public:
    const char* what() const noexcept override { return "script window unloaded during a run"; }
};

// Lets the window events run once; throws ScriptWindowGone when they
// unloaded the window.
void letScriptEventsRun(ScriptWindow& w);

// Runs one instruction's body under its error report (`tag`). A runtime
// error is reported and ends this line only; ScriptWindowGone is never
// reported: it leaves the whole run, since the window it would return to was
// deleted. Every instruction goes through here so that no wider catch in one
// of them can swallow it.
void runInstruction(const char* tag, const std::function<void()>& body);
