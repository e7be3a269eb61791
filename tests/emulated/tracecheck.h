#pragma once
#include <string>
#include <vector>

// Checks QEMU's log of the emulated port's register writes
// (-d trace:parallel_ioport_write -D FILE -msg timestamp=on) against what
// the guest's programs were asked to write.
//
// The guest splits its run into steps: it writes the step's number to the
// port's unused register base + 7 (number 255 ends the checked part) and
// prints on its console
//   STEP n TEXT            what the operator does in step n
//   ASK n REGISTER WHAT    a change a program was asked for in step n:
//                          REGISTER data or control; WHAT =HH (that value),
//                          ^HH (those bits toggled from the lines' levels),
//                          bits HH (only those bits change), jog PP SS (a
//                          jog: its pattern PP, whose step lines SS may be
//                          low, or step lines SS taken low)
//   RESTORE n              the control lines must end step n at the level
//                          the programs last asked for (one of ours wrote
//                          them, and its mirror is there to put them back)
//   QUIET n                nothing may be written to the port's lines in
//                          step n, not even the level they already have
// A write that changes the lines to a level that neither an ask of its step
// nor the level the programs last asked for explains is a fault. The one
// exception is the kernel's write-back at a program's first claim of the
// port: control 0Ch, which the claiming program may put back at once; each
// is reported with how long it lasted.
struct TraceWriteBack {
    int step = 0;
    unsigned before = 0;    // control lines before the claim
    unsigned after = 0;     // what they were left at (before when put back)
    double milliseconds = -1;   // until put back; -1 when never
};

// One change of the control lines inside the checked steps.
struct TraceControlChange {
    int step = 0;
    unsigned from = 0, to = 0;
    double milliseconds = -1;   // until the next change; -1 when kept to the end
};

struct TraceReport {
    std::vector<std::string> faults;          // one line each
    std::vector<TraceWriteBack> writeBacks;
    std::vector<TraceControlChange> controlChanges;
    std::vector<std::string> stepTexts;       // index = step number
    int stepsSeen = 0;
    bool ended = false;                       // the end mark was found
};

TraceReport checkPortTrace(const std::string& trace, const std::string& console);

// The report as the test prints it: write-backs per step, every change of
// the control lines with how long it lasted, then faults.
std::string describeTraceReport(const TraceReport& report);
