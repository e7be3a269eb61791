/*
 * Implements the real priority on Linux with getpriority and setpriority: the calling thread's
 * nice value, the other threads' values from /proc/self/task, and the lowest nice value that the
 * capability or resource limit permits. processPriority() returns whichever implementation
 * setProcessPriority last installed, the system one by default.
 */
#include "platform/processpriority.h"
#include <QDir>
#include <algorithm>
#include <cerrno>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

SystemPriority systemPriority;
ProcessPriority* current = &systemPriority;

// Read straight from the kernel: no capability library is needed for one bit.
bool hasCapSysNice() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    // CAP_SYS_NICE's bit sits in word CAP_SYS_NICE / 32 of the effective set.
    return (data[CAP_SYS_NICE / 32].effective & (1u << (CAP_SYS_NICE % 32))) != 0;
}

// PRIO_PROCESS with a thread id names that one thread on Linux; 0 names the
// calling thread.
bool readNice(int thread, int* nice) {
    errno = 0;   // -1 is a valid nice value, so only errno tells a failure
    const int value = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    if (errno != 0) return false;
    *nice = value;
    return true;
}

}  // namespace

int SystemPriority::niceValue() {
    int nice = 0;
    return readNice(0, &nice) ? nice : 0;
}

bool SystemPriority::setNiceValue(int nice) { return setpriority(PRIO_PROCESS, 0, nice) == 0; }

std::vector<ProcessPriority::ThreadNice> SystemPriority::otherThreads() {
    std::vector<ThreadNice> threads;
    const int self = static_cast<int>(gettid());
    const QStringList ids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : ids) {
        bool isNumber = false;
        const int id = name.toInt(&isNumber);
        int nice = 0;
        // A thread that exits between the directory listing and getpriority fails readNice and is
        // left out.
        if (isNumber && id != self && readNice(id, &nice)) threads.push_back({id, nice});
    }
    return threads;
}

bool SystemPriority::setThreadNiceValue(int thread, int nice) {
    return setpriority(PRIO_PROCESS, static_cast<id_t>(thread), nice) == 0;
}

int SystemPriority::lowestPermittedNice() {
    if (hasCapSysNice()) return -20;
    rlimit limit{};
    if (getrlimit(RLIMIT_NICE, &limit) != 0) return 20;
    if (limit.rlim_cur == RLIM_INFINITY) return -20;
    // A limit of 30 gives a floor of 20 - 30 = -10; the cap at 40 keeps the floor at -20 or above.
    // A failed query reports 20, so no raising.
    return 20 - static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 40));
}

ProcessPriority& processPriority() { return *current; }

ProcessPriority* setProcessPriority(ProcessPriority* replacement) {
    ProcessPriority* old = current;
    current = replacement ? replacement : &systemPriority;
    // Returns nullptr when the replaced one was the system default, so passing the result back
    // restores it.
    return old == &systemPriority ? nullptr : old;
}
