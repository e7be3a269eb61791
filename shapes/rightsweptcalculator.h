#pragma once
#include "shapes/calcsweptwindow.h"

// "Right Hand Swept Wing Setup": tower chords of a swept right wing panel;
// keeps LeftSweptCalculator in step.
class RightSweptCalculator : public OneCalculator<RightSweptCalculator, SweptCalculator> {
    Q_OBJECT
public:
    RightSweptCalculator();
};

inline RightSweptCalculator* rightSweptCalculator() { return RightSweptCalculator::instance(); }
inline bool rightSweptCalculatorLoaded() { return RightSweptCalculator::loaded(); }
