#pragma once
#include <vector>

// The scheduling priority the step loops run at, as a nice value (-20 the
// highest, 19 the lowest). On Linux a nice value belongs to a thread: this is
// the priority of the thread that asks, which is the GUI thread that runs
// every step loop. A thread, and a program started from one, begins with the
// nice value of the thread that created it, so Qt's helper threads and the
// programs started while the GUI thread is raised begin raised too.
class ProcessPriority {
public:
    struct ThreadNice {
        int thread;   // the kernel's thread id
        int nice;
    };

    virtual ~ProcessPriority() = default;
    virtual int niceValue() = 0;
    // False where the system refuses it; the priority is then unchanged.
    virtual bool setNiceValue(int nice) = 0;
    // The lowest nice value this process may set: -20 with CAP_SYS_NICE
    // (root has it), else what RLIMIT_NICE allows (20 - limit), so 20 where
    // the user may not raise the priority at all.
    virtual int lowestPermittedNice() = 0;
    // The process's threads other than the one that asks, with their nice
    // values; a thread that ends meanwhile is left out.
    virtual std::vector<ThreadNice> otherThreads() = 0;
    // As setNiceValue, for another thread of the process.
    virtual bool setThreadNiceValue(int thread, int nice) = 0;
};

// Real: getpriority/setpriority, the capability and the resource limit, the
// threads listed in /proc/self/task.
class SystemPriority : public ProcessPriority {
public:
    int niceValue() override;
    bool setNiceValue(int nice) override;
    int lowestPermittedNice() override;
    std::vector<ThreadNice> otherThreads() override;
    bool setThreadNiceValue(int thread, int nice) override;
};

ProcessPriority& processPriority();
// Returns the one it replaces; nullptr restores the real one.
ProcessPriority* setProcessPriority(ProcessPriority* replacement);
