#pragma once
#include "shapes/calcrules.h"
#include "shapes/calcwindow.h"

// The calculators of a panel tapered on both edges: the left and right wing
// panels, and the concentric foam shape, which has its own labels, gives
// the offset room in its root-side gap, and hands its results to the foam
// setup window.
class TaperedCalculator : public CalculatorFamily<TaperedQuantities> {
    Q_OBJECT
public:
    void CalculateValues() override;

protected:
    TaperedCalculator(const char* name, const QString& caption, Piece piece,
                      TaperedQuantities& quantities);
};
