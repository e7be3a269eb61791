#pragma once
#include <cstdint>

// The Stop action of the windows that run a step loop: it only raises the
// window's stop_flag; the loop ends at its next test of the flag, after the
// step in progress has completed.
void StopMovement(int16_t& stop_flag);
