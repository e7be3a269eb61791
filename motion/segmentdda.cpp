#include "motion/segmentdda.h"
#include "machine/machinestate.h"
#include "platform/runtimeerror.h"
#include <algorithm>

namespace {
struct AxisEntries {
    int16_t positiveStep, positiveDir, negativeStep, negativeDir;
};

std::array<AxisEntries, 4> entriesInOrderB(const StepPatternTable& t) {
    return {{
        {t.X1BackStep, t.X1BackDir, t.X1ForwardStep, t.X1ForwardDir},
        {t.Y1UpStep, t.Y1UpDir, t.Y1DownStep, t.Y1DownDir},
        {t.X2BackStep, t.X2BackDir, t.X2ForwardStep, t.X2ForwardDir},
        {t.Y2UpStep, t.Y2UpDir, t.Y2DownStep, t.Y2DownDir},
    }};
}
}

int32_t SegmentDDA(const std::array<double, 4>& d, const std::array<int32_t, 4>& n,
                   const std::function<void(int32_t, uint8_t)>& perTick, int32_t firstTick) {
    const auto entries = entriesInOrderB(ms().Patterns);
    const int32_t N = *std::max_element(n.begin(), n.end());
    // Ticks counted in 64 bits: a 32-bit counter would wrap past the largest
    // count instead of ending there.
    const int64_t first = std::max<int64_t>(firstTick, 1);
    // By Tick t an axis has made floor(t * n / N) steps.
    std::array<int64_t, 4> j{};
    if (N > 0)
        for (int k = 0; k < 4; ++k) j[k] = (first - 1) * std::max<int64_t>(n[k], 0) / N;
    for (int64_t i = first; i <= N; ++i) {
        int16_t sum = 0;
        for (int k = 0; k < 4; ++k) {
            const bool positive = d[k] > 0;
            const AxisEntries& e = entries[k];
            int16_t entry;
            // Exact integer test: the j-th step falls on Tick ceil(j * N / n).
            if (n[k] > 0 && (j[k] + 1) * static_cast<int64_t>(N) <= i * n[k]) {
                entry = positive ? e.positiveStep : e.negativeStep;
                ++j[k];
            } else {
                entry = positive ? e.positiveDir : e.negativeDir;
            }
            const int total = sum + entry;
            if (total > INT16_MAX || total < INT16_MIN) raiseError(Err::Overflow);
            sum = static_cast<int16_t>(total);
        }
        if (sum < 0 || sum > 255) raiseError(Err::Overflow);
        perTick(static_cast<int32_t>(i), static_cast<uint8_t>(sum));
    }
    return N;
}
