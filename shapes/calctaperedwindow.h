#pragma once
#include "shapes/calcrules.h"
#include "shapes/calcwindow.h"

// The calculators of a panel tapered on both edges: the left and right wing
// panels, and the concentric foam shape, which has its own labels, gives
// the offset room in its root-side gap, and hands its results to the foam
// setup window.
class TaperedCalculator : public CalculatorWindow {
    Q_OBJECT
public:
    void CalculateValues() override;
    void TransferToSetup() override;

    QLineEdit* Text9 = nullptr;     // desired root chord (left size)
    QLineEdit* Text10 = nullptr;    // desired tip chord (right size)
    QLineEdit* Text14 = nullptr;    // distance between the towers
    QLineEdit* Text11 = nullptr;    // root / tip offset
    QLineEdit* Text1 = nullptr;     // span (cut width)
    QLineEdit* Text3 = nullptr;     // gap at the tip end
    QLineEdit* Text12 = nullptr;    // calculated root chord
    QLineEdit* Text13 = nullptr;    // calculated tip chord
    QLineEdit* Text2 = nullptr;     // gap at the root end
    QLineEdit* Text5 = nullptr;     // root chord's offset along the wire
    QLineEdit* Text4 = nullptr;     // tip chord's offset along the wire
    QLineEdit* Text6 = nullptr;     // root chord's extent along the rails

protected:
    Handed handedOn() const override { return {Text1, Text12, Text13, Text9, Text10, Text11}; }
    TaperedCalculator(const char* name, const QString& caption, Piece piece,
                      TaperedQuantities& quantities);

private:
    TaperedQuantities& q_;
};
