#pragma once
#include "shapes/calcrules.h"
#include "shapes/calcwindow.h"

// The calculators of a panel whose wire-side edge is straight and whose
// far edge carries the whole taper: the left and right wing panels tapered
// on the leading edge, and the eccentric foam shape, which has its own
// labels and hands its results to the foam setup window.
class LeadingEdgeCalculator : public CalculatorFamily<LeadingEdgeQuantities> {
    Q_OBJECT
public:
    void CalculateValues() override;

protected:
    LeadingEdgeCalculator(const char* name, const QString& caption, Piece piece,
                          LeadingEdgeQuantities& quantities);
};
