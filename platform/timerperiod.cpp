#include "platform/timerperiod.h"
#include "platform/processpriority.h"
#include <algorithm>

namespace {

int depth = 0;
bool raised = false;
int foundNice = 0;
int raisedNice = 0;

// Where a raise from `found` would end: no higher than permitted, never lower
// than found.
int raisedNiceFrom(ProcessPriority& priority, int found) {
    return std::min(found, std::max(steppingNice, priority.lowestPermittedNice()));
}

// A thread that began during the raise began at the raised value; the
// program sets no thread's priority otherwise, so every thread found there
// is one the raise reached.
void putBackThreadsReached(ProcessPriority& priority) {
    for (const ProcessPriority::ThreadNice& t : priority.otherThreads())
        if (t.nice == raisedNice) priority.setThreadNiceValue(t.thread, foundNice);
}

}  // namespace

void timeBeginPeriod(unsigned) {
    if (depth++ > 0) return;
    ProcessPriority& priority = processPriority();
    const int found = priority.niceValue();
    const int target = raisedNiceFrom(priority, found);
    if (target < found && priority.setNiceValue(target)) {
        foundNice = found;
        raisedNice = target;
        raised = true;
    }
}

void timeEndPeriod(unsigned) {
    if (depth == 0) return;   // a release without its request has nothing to give back
    if (--depth > 0) return;
    if (!raised) return;
    raised = false;
    ProcessPriority& priority = processPriority();
    priority.setNiceValue(foundNice);   // lowering a priority is always permitted
    putBackThreadsReached(priority);
}

int timerPeriodDepth() { return depth; }

StepLoopPriority measureStepLoopPriority() {
    ProcessPriority& priority = processPriority();
    const int now = priority.niceValue();
    if (raised) return {foundNice, now, true};
    const int target = raisedNiceFrom(priority, now);
    const bool permitted = target < now;
    // Inside a request that could not raise, what it reached is `now`.
    if (depth > 0 || !permitted) return {now, now, permitted};
    if (!priority.setNiceValue(target)) return {now, now, true};
    const int reached = priority.niceValue();
    priority.setNiceValue(now);
    return {now, reached, true};
}

NormalPriorityScope::NormalPriorityScope() {
    if (!raised) return;
    lowered_ = processPriority().setNiceValue(foundNice);
}

NormalPriorityScope::~NormalPriorityScope() {
    // The request that raised may have been released meanwhile; only a raise
    // still held is taken again.
    if (lowered_ && raised) processPriority().setNiceValue(raisedNice);
}
