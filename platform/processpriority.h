#pragma once

// The scheduling priority the step loops run at, as a nice value (-20 the
// highest, 19 the lowest). On Linux a nice value belongs to a thread: this is
// the priority of the thread that asks, which is the GUI thread that runs
// every step loop; Qt's helper threads keep theirs.
class ProcessPriority {
public:
    virtual ~ProcessPriority() = default;
    virtual int niceValue() = 0;
    // False where the system refuses it; the priority is then unchanged.
    virtual bool setNiceValue(int nice) = 0;
    // The lowest nice value this process may set: -20 with CAP_SYS_NICE
    // (root has it), else what RLIMIT_NICE allows (20 - limit), so 20 where
    // the user may not raise the priority at all.
    virtual int lowestPermittedNice() = 0;
};

// Real: getpriority/setpriority, the capability and the resource limit.
class SystemPriority : public ProcessPriority {
public:
    int niceValue() override;
    bool setNiceValue(int nice) override;
    int lowestPermittedNice() override;
};

ProcessPriority& processPriority();
// Returns the one it replaces; nullptr restores the real one.
ProcessPriority* setProcessPriority(ProcessPriority* replacement);
