#pragma once
#include "shapes/calcrules.h"
#include "shapes/calcwindow.h"

// The calculators of a wing panel whose far edge is straight and whose
// wire-side edge carries the whole taper, turned onto the wire line. Its
// Text11 is not shown: it carries the taper offset, unrounded, to the setup
// window.
class TrailingEdgeCalculator : public CalculatorFamily<TrailingEdgeQuantities> {
    Q_OBJECT
public:
    void CalculateValues() override;

protected:
    TrailingEdgeCalculator(const char* name, const QString& caption, Piece piece,
                           TrailingEdgeQuantities& quantities);
};
