#pragma once
#include "shapes/calcrules.h"
#include "shapes/calcwindow.h"

// The calculators of a wing panel whose far edge is straight and whose
// wire-side edge carries the whole taper, turned onto the wire line. Its
// Text11 is not shown: it carries the taper offset, unrounded, to the setup
// window.
class TrailingEdgeCalculator : public CalculatorWindow {
    Q_OBJECT
public:
    void CalculateValues() override;
    void TransferToSetup() override;

    QLineEdit* Text4 = nullptr;     // root-end offset
    QLineEdit* Text5 = nullptr;     // tip-end offset

protected:
    TrailingEdgeCalculator(const char* name, const QString& caption, Piece piece,
                           TrailingEdgeQuantities& quantities);

private:
    TrailingEdgeQuantities& q_;
};
