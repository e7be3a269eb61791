/*
 * Reads CLOCK_MONOTONIC in nanoseconds and lets tests swap the counter used by every step wait; a
 * null replacement restores the real counter.
 */
#include "platform/counter.h"
#include <ctime>

int64_t MonotonicCounter::now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

namespace {
MonotonicCounter realCounter;
PerfCounter* current = &realCounter;
}

PerfCounter& perfCounter() { return *current; }
void setPerfCounter(PerfCounter* replacement) { current = replacement ? replacement : &realCounter; }
