#pragma once
#include "shapes/calcrules.h"
#include "shapes/calcwindow.h"

// The calculators of a panel whose wire-side edge is straight and whose
// far edge carries the whole taper: the left and right wing panels tapered
// on the leading edge, and the eccentric foam shape, which has its own
// labels and hands its results to the foam setup window.
class LeadingEdgeCalculator : public CalculatorWindow {
    Q_OBJECT
public:
    void CalculateValues() override;
    void TransferToSetup() override;

    QLineEdit* Text9 = nullptr;     // desired root chord (left size)
    QLineEdit* Text10 = nullptr;    // desired tip chord (right size)
    QLineEdit* Text14 = nullptr;    // distance between the towers
    QLineEdit* Text1 = nullptr;     // span (width)
    QLineEdit* Text3 = nullptr;     // gap at the tip end
    QLineEdit* Text11 = nullptr;    // root / tip offset, calculated here
    QLineEdit* Text2 = nullptr;     // gap at the root end
    QLineEdit* Text6 = nullptr;     // root chord's extent along the rails
    QLineEdit* Text12 = nullptr;    // calculated root chord
    QLineEdit* Text13 = nullptr;    // calculated tip chord

protected:
    Handed handedOn() const override { return {Text1, Text12, Text13, Text9, Text10, Text11}; }
    LeadingEdgeCalculator(const char* name, const QString& caption, Piece piece,
                          LeadingEdgeQuantities& quantities);

private:
    LeadingEdgeQuantities& q_;
};
