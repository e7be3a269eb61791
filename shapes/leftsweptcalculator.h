#pragma once
#include "shapes/calcsweptwindow.h"

// "Left Hand Swept Wing Setup": tower chords of a swept left wing panel;
// keeps RightSweptCalculator in step.
class LeftSweptCalculator : public OneCalculator<LeftSweptCalculator, SweptCalculator> {
    Q_OBJECT
public:
    LeftSweptCalculator();
};

inline LeftSweptCalculator* leftSweptCalculator() { return LeftSweptCalculator::instance(); }
inline bool leftSweptCalculatorLoaded() { return LeftSweptCalculator::loaded(); }
