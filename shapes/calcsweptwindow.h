#pragma once
#include "shapes/calcrules.h"
#include "shapes/calcwindow.h"

// The swept-wing calculators: both end chords turned by the sweep angle.
// The right-hand window types the tip-end gap into Text2 and shows the
// root-end gap in Text3; the left-hand window the other way round.
class SweptCalculator : public CalculatorWindow {
    Q_OBJECT
public:
    void CalculateValues() override;
    void TransferToSetup() override;

    QLineEdit* Text9 = nullptr;     // desired root chord
    QLineEdit* Text10 = nullptr;    // desired tip chord
    QLineEdit* Text11 = nullptr;    // sweep angle in degrees
    QLineEdit* Text14 = nullptr;    // distance between the towers
    QLineEdit* Text1 = nullptr;     // span along the wire-side edge
    QLineEdit* Text2 = nullptr;     // a gap: tip end (right hand) or root end (left hand)
    QLineEdit* Text3 = nullptr;     // the other gap
    QLineEdit* Text4 = nullptr;     // root-end offset
    QLineEdit* Text5 = nullptr;     // tip-end offset
    QLineEdit* Text6 = nullptr;     // root chord's extent along the rails
    QLineEdit* Text12 = nullptr;    // calculated root chord
    QLineEdit* Text13 = nullptr;    // calculated tip chord

protected:
    Handed handedOn() const override { return {Text1, Text12, Text13, Text9, Text10, Text11}; }
    SweptCalculator(const char* name, const QString& caption, Piece piece, SweptQuantities& quantities);

private:
    SweptQuantities& q_;
    QLineEdit* tipGap_ = nullptr;
    QLineEdit* rootGap_ = nullptr;
};
