#pragma once
#include "shapes/calcrules.h"
#include "shapes/calcwindow.h"

// The calculators of a wing panel whose far edge is straight and whose
// wire-side edge carries the whole taper, turned onto the wire line.
class TrailingEdgeCalculator : public CalculatorWindow {
    Q_OBJECT
public:
    void CalculateValues() override;
    void TransferToSetup() override;

    QLineEdit* Text9 = nullptr;     // desired root chord
    QLineEdit* Text10 = nullptr;    // desired tip chord
    QLineEdit* Text1 = nullptr;     // wing span
    QLineEdit* Text14 = nullptr;    // distance between the towers
    QLineEdit* Text3 = nullptr;     // gap at the tip end
    QLineEdit* Text2 = nullptr;     // gap at the root end
    QLineEdit* Text4 = nullptr;     // root-end offset
    QLineEdit* Text5 = nullptr;     // tip-end offset
    QLineEdit* Text6 = nullptr;     // root chord's extent along the rails
    QLineEdit* Text12 = nullptr;    // calculated root chord
    QLineEdit* Text13 = nullptr;    // calculated tip chord
    // Not shown: carries the taper offset, unrounded, to the setup window.
    QLineEdit* Text11 = nullptr;

protected:
    Handed handedOn() const override { return {Text1, Text12, Text13, Text9, Text10, Text11}; }
    TrailingEdgeCalculator(const char* name, const QString& caption, Piece piece,
                           TrailingEdgeQuantities& quantities);

private:
    TrailingEdgeQuantities& q_;
};
