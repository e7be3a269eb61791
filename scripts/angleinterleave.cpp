#include "scripts/angleinterleave.h"
#include <cmath>

namespace {
// Ties to even in the default rounding mode.
int64_t nearest(double v) { return static_cast<int64_t>(std::nearbyint(v)); }
}

AngleInterleave::AngleInterleave(int32_t majorCount, int32_t minorCount) {
    // A minor axis with no steps (or a negative count) keeps a threshold of 0,
    // which no tick reaches.
    if (minorCount <= 0 || majorCount <= 0) return;
    ratio_ = static_cast<double>(majorCount) / minorCount;
    threshold_ = nearest(ratio_);
}

bool AngleInterleave::minorStepsAt(int32_t tick) {
    if (threshold_ <= 0 || tick != threshold_) return false;
    ++made_;
    threshold_ = nearest((made_ + 1) * ratio_);
    return true;
}
