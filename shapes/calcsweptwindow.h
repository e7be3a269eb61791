#pragma once
#include "shapes/calcrules.h"
#include "shapes/calcwindow.h"

// The swept-wing calculators: both end chords turned by the sweep angle.
// The right-hand window types the tip-end gap into Text2 and shows the
// root-end gap in Text3; the left-hand window the other way round.
class SweptCalculator : public CalculatorFamily<SweptQuantities> {
    Q_OBJECT
public:
    void CalculateValues() override;

protected:
    SweptCalculator(const char* name, const QString& caption, Piece piece, SweptQuantities& quantities);

private:
    QLineEdit* tipGap_ = nullptr;
    QLineEdit* rootGap_ = nullptr;
};
