#pragma once
#include <cstdint>

class CutWindow;

// The number of steps of one lead move: StepsPerInch x LeadInAmount, exact
// to four decimals, rounded half to even; 0 or less gives no step.
int32_t leadSteps();

// One lead step's port byte: the two step values added as 16-bit numbers;
// a sum that does not fit a byte (two axes on one pin) is error 6.
uint8_t leadPattern(int16_t tower1, int16_t tower2);
