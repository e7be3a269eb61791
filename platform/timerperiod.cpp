#include "platform/timerperiod.h"
#include "platform/processpriority.h"
#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

// One raise, from the outermost request that took it to the release that
// gives it back: what the GUI thread was found at and raised to, and the
// other threads there before it. The raise never touched those, whatever
// their priority; every other thread began during it, at the raised value,
// and goes back with it.
struct Raise {
    int found;
    int reached;
    std::set<int> threadsBefore;

    // The threads begun since the raise was taken that still hold it; one
    // that has set a priority of its own since keeps that one.
    std::vector<int> threadsReached(ProcessPriority& priority) const {
        std::vector<int> threads;
        for (const ProcessPriority::ThreadNice& t : priority.otherThreads())
            if (!threadsBefore.contains(t.thread) && t.nice == reached) threads.push_back(t.thread);
        return threads;
    }
};

// The requests open now, and the raise the outermost one holds, if it could
// take one.
struct Requests {
    int depth = 0;
    std::optional<Raise> raise;
};
Requests requests;

// Where a raise from `found` would end: no higher than permitted, never lower
// than found.
int raisedNiceFrom(ProcessPriority& priority, int found) {
    return std::min(found, std::max(steppingNice, priority.lowestPermittedNice()));
}

std::optional<Raise> takeRaise(ProcessPriority& priority) {
    const int found = priority.niceValue();
    const int target = raisedNiceFrom(priority, found);
    if (target >= found) return std::nullopt;
    // Listed before the raise: a thread that begins after it is one it reached.
    std::set<int> before;
    for (const ProcessPriority::ThreadNice& t : priority.otherThreads()) before.insert(t.thread);
    if (!priority.setNiceValue(target)) return std::nullopt;
    return Raise{found, target, std::move(before)};
}

void giveBack(ProcessPriority& priority, const Raise& raise) {
    priority.setNiceValue(raise.found);   // lowering a priority is always permitted
    for (int thread : raise.threadsReached(priority)) priority.setThreadNiceValue(thread, raise.found);
}

}  // namespace

void timeBeginPeriod(unsigned) {
    if (requests.depth++ > 0) return;
    requests.raise = takeRaise(processPriority());
}

void timeEndPeriod(unsigned) {
    if (requests.depth == 0) return;   // a release without its request has nothing to give back
    if (--requests.depth > 0) return;
    const std::optional<Raise> raise = std::exchange(requests.raise, std::nullopt);
    if (raise) giveBack(processPriority(), *raise);
}

int timerPeriodDepth() { return requests.depth; }

StepLoopPriority measureStepLoopPriority() {
    ProcessPriority& priority = processPriority();
    const int now = priority.niceValue();
    if (requests.raise) return {requests.raise->found, now, true};
    const int target = raisedNiceFrom(priority, now);
    const bool permitted = target < now;
    // Inside a request that could not raise, what it reached is `now`.
    if (requests.depth > 0 || !permitted) return {now, now, permitted};
    if (!priority.setNiceValue(target)) return {now, now, true};
    const int reached = priority.niceValue();
    priority.setNiceValue(now);
    return {now, reached, true};
}

NormalPriorityScope::NormalPriorityScope() {
    if (!requests.raise) return;
    lowered_ = processPriority().setNiceValue(requests.raise->found);
}

NormalPriorityScope::~NormalPriorityScope() {
    // The request that raised may have been released meanwhile; only a raise
    // still held is taken again.
    if (lowered_ && requests.raise) processPriority().setNiceValue(requests.raise->reached);
}
