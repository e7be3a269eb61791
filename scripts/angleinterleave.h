#pragma once
#include <cstdint>

// The ticks at which the minor axis of an angled move steps: the major axis
// steps at every tick 1..n, the minor one at the ticks nearest(k x n / minor)
// for k = 1..minor (nearest: whole number, halves to even), so it makes
// exactly its count of steps, the last on tick n. A minor count of 0 or
// less never steps.
class AngleInterleave {
public:
    AngleInterleave(int32_t majorCount, int32_t minorCount);
    // Asked for ticks 1, 2, ... in order: true when the minor axis steps.
    bool minorStepsAt(int32_t tick);

private:
    double ratio_ = 0;
    int32_t made_ = 0;
    int64_t threshold_ = 0;
};
