/*
 * Sets the caller's flag through the reference; the loop reads it between steps.
 */
#include "motion/stopmovement.h"

void StopMovement(int16_t& stop_flag) { stop_flag = 1; }
