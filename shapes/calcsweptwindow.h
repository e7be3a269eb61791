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

    QLineEdit* Text4 = nullptr;     // root-end offset
    QLineEdit* Text5 = nullptr;     // tip-end offset

protected:
    SweptCalculator(const char* name, const QString& caption, Piece piece, SweptQuantities& quantities);

private:
    SweptQuantities& q_;
    QLineEdit* tipGap_ = nullptr;
    QLineEdit* rootGap_ = nullptr;
};
