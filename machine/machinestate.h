#pragma once
#include "machine/currency.h"
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// Order A: X1, X2, Y1, Y2.
struct AxisPosition {
    float X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    bool operator==(const AxisPosition&) const = default;
};

// Whole motor steps per axis, order A: where the machine stands, counted
// from the Home Position. Counting steps keeps the position exact however
// far the machine travels; inches are derived at the steps per inch in
// force (machineposition.h).
struct AxisSteps {
    int64_t X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    bool operator==(const AxisSteps&) const = default;
};

// Axis indexes in order A (StepBit, DirBit, positions).
enum AxisA { A_X1 = 0, A_X2 = 1, A_Y1 = 2, A_Y2 = 3 };
// Axis indexes in order B (masks, AxisReversed, settings and waypoint files).
enum AxisB { B_X1 = 0, B_Y1 = 1, B_X2 = 2, B_Y2 = 3 };

struct PortConfig {
    int16_t DataPort = 0;
    int16_t ControlPort = 0;
    std::array<uint8_t, 4> StepBit{};    // order A
    std::array<int32_t, 4> DirBit{};     // order A
    std::array<int16_t, 4> DirMask{};    // order B
    std::array<int16_t, 4> StepMask{};   // order B
};

struct MachineValues {
    int32_t StepsPerInch = 0;
    int16_t SpeedSliderMax = 0;
    Currency LeadInAmount;
    Currency DepthAllowance;
    Currency WidthAllowance;
    Currency KerfAdjustment;
};

struct SetupResults {
    Currency SetupLeftChord;
    Currency SetupRightChord;
    Currency HorizontalCutDistance;
};

struct DatInfo {
    QString LeftDatPath;
    QString RightDatPath;
    double LeftChord = 0;
    double RightChord = 0;
};

struct StepTiming {
    Currency StepDelayMs;
    Currency MoveSpeed;
    Currency CutSpeed;
    Currency DelayValueMs;
};

struct MotionState {
    int32_t MoveStepCount = 0;
    uint8_t PortByte = 0;
    bool HomeIsSet = false;
    // MachinePosition, as the steps made since Home.
    AxisSteps StepsFromHome;
    bool StepPending = false;
    // How many times the Home Position has been set: which origin
    // MachinePosition counts from.
    uint64_t HomeSettings = 0;
};

struct StepPatternTable {
    int16_t X1ForwardStep = 0, X1BackStep = 0, X2ForwardStep = 0, X2BackStep = 0;
    int16_t Y1UpStep = 0, Y1DownStep = 0, Y2UpStep = 0, Y2DownStep = 0;
    int16_t X1ForwardDir = 0, X1BackDir = 0, X2ForwardDir = 0, X2BackDir = 0;
    int16_t Y1UpDir = 0, Y1DownDir = 0, Y2UpDir = 0, Y2DownDir = 0;
    std::array<bool, 4> AxisReversed{};   // order B
    bool operator==(const StepPatternTable&) const = default;
};

struct WayPoints {
    AxisPosition WayPoint1;
    AxisPosition WayPoint2;
    bool WayPoint1BeingEdited = false;
    bool WayPoint2BeingEdited = false;
};

// What a plan was computed from. Its steps end at its target only from this
// position, under this Home Position, with these step patterns and steps
// per inch, and while no other byte has gone to the port since.
struct PlanBasis {
    AxisSteps From;
    AxisPosition Target;
    bool HomeIsSet = false;
    uint64_t HomeSettings = 0;
    StepPatternTable Patterns;
    int32_t StepsPerInch = 0;
    uint64_t StepsSent = 0;
    bool operator==(const PlanBasis&) const = default;
};

struct MovePlan {
    std::vector<uint8_t> MovePlanBytes;   // entries 1..MovePlanLength used (index 0 unused)
    int32_t MovePlanLength = 0;
    // The move window the plan was made for; emptied when a replay starts,
    // so a plan moves the machine once and only from the window it is for.
    QString PlannedFor;
    PlanBasis Basis;
    // Ticks already sent by a replay stopped part way: the next start sends
    // the rest, from where that replay left the machine.
    int32_t TicksSent = 0;
};

struct DelayPointList {
    std::vector<int32_t> DelayPoints;     // allocated 0..DelayPointCount, entries 1.. used
    int32_t DelayPointCount = 0;
};

struct DelayTimer {
    int64_t CounterNow = 0;
    int64_t CounterTarget = 0;
    int64_t CounterFrequency = 0;
    int64_t CountsPerMs = 0;
    int64_t DelayCounts = 0;
};

// The one program-wide record. Zero at start.
struct MachineState {
    PortConfig Port;
    MachineValues Values;
    SetupResults Setup;
    DatInfo Dat;
    StepTiming Timing;
    MotionState Motion;
    StepPatternTable Patterns;
    WayPoints Way;
    MovePlan Plan;
    DelayPointList Delays;
    DelayTimer Timer;
};

MachineState& ms();
// Back to all zero (tests).
void resetMachineState();
