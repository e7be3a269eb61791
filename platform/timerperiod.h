#pragma once

// Timer resolution requests of the windows that step the motors. Linux has no
// timer resolution to raise; what step timing needs there is the processor
// when it asks for it, so the first request raises the step loops' priority
// as far as this process is permitted and the last release puts back the
// priority it found, on the GUI thread and on every thread that began during
// the raise (they inherit it: Qt's pooled helper threads among them). A
// request is held while a stepping window is active and while a step loop
// runs. Requests nest: only the outermost pair acts. A priority that cannot
// be raised is no error. Never a real-time class: a busy wait under
// SCHED_FIFO is throttled by the kernel for tens of milliseconds.
void timeBeginPeriod(unsigned ms);
void timeEndPeriod(unsigned ms);
// Requests open now.
int timerPeriodDepth();

// The highest priority (lowest nice value) a request asks for.
constexpr int steppingNice = -20;

// One request for the life of the object.
class TimerPeriodRequest {
public:
    TimerPeriodRequest() { timeBeginPeriod(1); }
    ~TimerPeriodRequest() { timeEndPeriod(1); }
    TimerPeriodRequest(const TimerPeriodRequest&) = delete;
    TimerPeriodRequest& operator=(const TimerPeriodRequest&) = delete;
};

// The nice value of the step loops outside a request and inside one, as
// measured: inside an open request the value the raise reached; outside one
// a raise is tried and put back at once, so what the system refuses shows
// as refused whatever the permissions say.
struct StepLoopPriority {
    int normal;
    int stepping;
    bool permitted;   // the permissions allow a raise above `normal`
};
StepLoopPriority measureStepLoopPriority();

// Held while a program is started: the calling thread is at the priority the
// raise found, so the started program inherits that one and not the step
// loops'; the raise is taken again when the scope ends.
class NormalPriorityScope {
public:
    NormalPriorityScope();
    ~NormalPriorityScope();
    NormalPriorityScope(const NormalPriorityScope&) = delete;
    NormalPriorityScope& operator=(const NormalPriorityScope&) = delete;

private:
    bool lowered_ = false;
};
