#pragma once
#include <QString>
#include <cstdint>
#include <optional>

class JogWindow;
class QWidget;
class SpeedSlider;

// How a jog loop ended.
enum class JogEnd {
    Finished,     // every step went out
    Stopped,      // stop_flag was found set
    TakenOver,    // another jog of the window asked to run
    Refused,      // nothing was output: the travel or pattern cannot be stepped
    WindowGone,   // the window was unloaded or deleted during the loop's events
};

// The step count of a travel text at StepsPerInch, halves to even. Empty,
// non-numeric, zero and negative travels give 0 or less (no steps); a count
// beyond 32 bits gives a message and nothing.
std::optional<int32_t> jogStepCount(const QString& travel);
// A jog's port pattern: the sum of the step values of the axes that move.
// A sum that no port byte holds (two lines on one pin) gives a message and
// nothing.
std::optional<uint8_t> jogPattern(int patternSum);

// A distance jog of the single-axis and common-axis jog windows, from the
// button's click to the end, at the speed the window's slider shows.
JogEnd distanceJog(JogWindow& window, SpeedSlider* slider, const QString& travel, int patternSum);
// A continuous jog of ContinuousJogWindow; runs until stop_flag is set.
JogEnd continuousJog(JogWindow& window, QWidget* keyPad, SpeedSlider* slider, int patternSum);

// The loops alone, once the step lines are low. Every step goes out with the
// jog's own pattern, even after a loop of another window ran in this one's
// events and left its own pattern in PortByte, and at the speed its window
// shows, whatever another window set meanwhile.
// Step, let events run, test: a stop ends the jog at once.
JogEnd runDistanceLoop(JogWindow& window, SpeedSlider& speed, int32_t stepCount, uint8_t pattern);
// Let events run, step, test: a stop lets one more step out.
JogEnd runContinuousLoop(JogWindow& window, SpeedSlider& speed, uint8_t pattern);
