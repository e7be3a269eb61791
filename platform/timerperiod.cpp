#include "platform/timerperiod.h"
#include "platform/processpriority.h"
#include <algorithm>

namespace {

int depth = 0;
bool raised = false;
int foundNice = 0;

// Where a raise from `found` would end: no higher than permitted, never lower
// than found.
int raisedNiceFrom(ProcessPriority& priority, int found) {
    return std::min(found, std::max(steppingNice, priority.lowestPermittedNice()));
}

}  // namespace

void timeBeginPeriod(unsigned) {
    if (depth++ > 0) return;
    ProcessPriority& priority = processPriority();
    const int found = priority.niceValue();
    const int target = raisedNiceFrom(priority, found);
    if (target < found && priority.setNiceValue(target)) {
        foundNice = found;
        raised = true;
    }
}

void timeEndPeriod(unsigned) {
    if (depth == 0) return;   // a release without its request has nothing to give back
    if (--depth > 0) return;
    if (!raised) return;
    raised = false;
    processPriority().setNiceValue(foundNice);   // lowering a priority is always permitted
}

int timerPeriodDepth() { return depth; }

StepLoopPriority stepLoopPriority() {
    ProcessPriority& priority = processPriority();
    const int now = priority.niceValue();
    if (raised) return {foundNice, now};
    return {now, raisedNiceFrom(priority, now)};
}
