#pragma once
#include <array>
#include <cstdint>
#include <functional>

// One straight move of all four axes over N = max n(k) Ticks. d and n are in
// the order X1, Y1, X2, Y2: d's sign picks the direction (positive = Back or
// Up), n >= 0 the step count. perTick receives Tick i = 1..N and its port
// byte, in order. Raises error 6 when the entries of a Tick do not sum to a
// 16-bit value or the sum is no byte. Returns N. firstTick > 1 resumes the
// move at that Tick, the steps of the Ticks before it counted as made.
int32_t SegmentDDA(const std::array<double, 4>& d, const std::array<int32_t, 4>& n,
                   const std::function<void(int32_t tick, uint8_t byte)>& perTick,
                   int32_t firstTick = 1);
