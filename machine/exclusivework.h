#pragma once
#include <QString>

// The work that drives the machine or writes the working cut-file set runs
// one at a time in the whole program. Each of these loops lets window
// events run between its steps, and a second one started from those events
// would interleave its steps with the first one's, or build on files that
// are half written. Stop, Done and whatever only reads or shows stay open.
enum class WorkKind { Generation, Cut, MovePlanning, PlannedMove, Script, PortTest, Jog };

class ExclusiveWork {
public:
    // Holds nothing.
    ExclusiveWork() = default;
    ExclusiveWork(ExclusiveWork&& other) noexcept;
    ExclusiveWork& operator=(ExclusiveWork&& other) = delete;
    ExclusiveWork(const ExclusiveWork&) = delete;
    ExclusiveWork& operator=(const ExclusiveWork&) = delete;
    // Lets the program's one slot go.
    ~ExclusiveWork();

    // Takes the slot for `kind`, run from the window captioned `where`.
    // While other work holds it, shows why `command` cannot start now and
    // holds nothing.
    static ExclusiveWork begin(WorkKind kind, const QString& where, const QString& command);
    // Shows why `command` cannot run now and answers true while any work
    // holds the slot.
    static bool refuses(const QString& command);
    static bool anyRunning();
    static bool isRunning(WorkKind kind);
    // The message shown when `command` meets `kind` running in `where`.
    static QString refusalText(const QString& command, WorkKind kind, const QString& where);

    // The program ends: the running work is asked to end at its next check.
    static void endRunningWork();
    // The running work was asked to end (only work that has no window of
    // its own to be told through, move planning, needs to ask).
    static bool endRequested();

    explicit operator bool() const { return held_; }

private:
    bool held_ = false;
};
