#pragma once
#include <cstdint>

// The high-resolution counter behind every step wait.
class PerfCounter {
public:
    virtual ~PerfCounter() = default;
    virtual int64_t frequency() = 0;   // ticks per second
    virtual int64_t now() = 0;         // current tick count
};

// Real: CLOCK_MONOTONIC in nanoseconds, frequency 1e9.
class MonotonicCounter : public PerfCounter {
public:
    int64_t frequency() override { return 1000000000; }
    int64_t now() override;
};

// Test: advances a set number of ticks at every read, so a busy wait ends at
// once and the number of reads it made is still exact.
class SteppingCounter : public PerfCounter {
public:
    explicit SteppingCounter(int64_t ticksPerRead = 1, int64_t frequency = 1000000000)
        : step_(ticksPerRead), freq_(frequency) {}
    int64_t frequency() override { return freq_; }
    int64_t now() override { ++reads_; value_ += step_; return value_; }
    int64_t reads() const { return reads_; }
    int64_t value() const { return value_; }
    void setStep(int64_t ticksPerRead) { step_ = ticksPerRead; }
    void advance(int64_t ticks) { value_ += ticks; }

private:
    int64_t step_;
    int64_t freq_;
    int64_t value_ = 0;
    int64_t reads_ = 0;
};

PerfCounter& perfCounter();
void setPerfCounter(PerfCounter* replacement);   // nullptr restores the real one

