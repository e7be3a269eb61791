#pragma once
#include "machine/currency.h"
#include <QString>
#include <cstdint>

// The shared step-output routines.

// One motor step of PortByte at speed (in/min): port out, high time,
// step lines low, 1 ms low time. Raises error 11 before any output when
// StepsPerInch x speed is 0.
void EmitStep(Currency speed);
// EmitStep for a loop that counts the Ticks it has sent: `sent` grows by one
// once the byte reached the port, also when clearing the step lines fails
// after it, so a loop resumed after the error does not send that Tick again.
void EmitCountedStep(Currency speed, int32_t& sent);
// Busy wait on the performance counter; counts a pending step on the way.
void DelayMs(Currency ms);
void ClearStepBits();
// Reads the four reverse boxes through the settings window's link.
void BuildStepPatterns();
void UpdatePosition();

// The delay EmitStep uses for a speed, in ms (rounded to four decimals).
Currency stepDelayFor(int32_t stepsPerInch, Currency speed);

// The port calls of wirebench, with the guard that refuses any address that
// is no parallel-port register (DataPort still 0 before the first settings).
void PortOut(int16_t port, uint8_t value);
void ClrPortBit(int16_t port, uint8_t bit);
void SetPortBit(int16_t port, uint8_t bit);
void NotPortBit(int16_t port, uint8_t bit);
int16_t GetPortBit(int16_t port, uint8_t bit);

// How many bytes have gone to the data register since the program started
// (the steps of every loop, the port test's pulses): the machine may have
// moved whenever it grew, and only then.
uint64_t stepsSent();

// The text of the message of the port guard.
QString portNotSetText();

// True for the registers of the three standard parallel ports.
bool isParallelPortRegister(int16_t address);

// Values of the four reverse boxes in order B (0 unchecked, 1 checked,
// 2 grayed), as the settings window holds them.
struct ReverseBoxValues { int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0; };
void buildStepPatternsFrom(const ReverseBoxValues& boxes);

// Held by a step loop for its whole run: when a run-time error leaves the
// loop, the step lines are brought low on the way out, so a motor is never
// left with its step line high.
class StepLoopScope {
public:
    StepLoopScope();
    ~StepLoopScope();
    StepLoopScope(const StepLoopScope&) = delete;
    StepLoopScope& operator=(const StepLoopScope&) = delete;
private:
    int exceptionsAtStart_;
};
