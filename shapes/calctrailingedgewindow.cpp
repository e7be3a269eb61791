#include "shapes/calctrailingedgewindow.h"
#include "machine/numbertext.h"
#include "shapes/calcdiagram.h"
#include <QLineEdit>

TrailingEdgeCalculator::TrailingEdgeCalculator(const char* name, const QString& caption, Piece piece,
                                               TrailingEdgeQuantities& quantities)
    : CalculatorWindow(name, caption, piece), q_(quantities) {
    Text9 = inputBox("Text9");
    Text10 = inputBox("Text10");
    Text1 = inputBox("Text1");
    Text14 = inputBox("Text14");
    Text3 = inputBox("Text3");
    Text2 = resultBox("Text2");
    Text4 = resultBox("Text4");
    Text5 = resultBox("Text5");
    Text6 = resultBox("Text6");
    Text12 = resultBox("Text12");
    Text13 = resultBox("Text13");
    Text11 = resultBox("Text11");
    Text11->setParent(Picture1);
    Text11->hide();

    Picture1->addColumnBox(Text9, QStringLiteral("Desired Root Cord"));
    Picture1->addColumnBox(Text10, QStringLiteral("Desired Tip Cord"));
    Picture1->addColumnBox(Text1, QStringLiteral("Wing Span"));
    Picture1->addColumnBox(Text14, QStringLiteral("Distance Between Cutting Towers"));
    Picture1->addColumnBox(Text12, QStringLiteral("Calculated Root Cord"));
    Picture1->addColumnBox(Text13, QStringLiteral("Calculated Tip Cord"));

    // The tapered wire-side edge is turned onto the wire; the straight far
    // edge then slants by the same angle.
    Picture1->setPanel(QPolygonF{{0, 0.18}, {0.85, 0.32}, {0.5, 0.80}, {0, 0.72}});
    Picture1->addDimension({-0.14, 0}, {-0.14, 0.18}, Text2);
    Picture1->addDimension({0, 0.08}, {0.85, 0.08}, Text6);
    Picture1->addDimension({0.95, 0.18}, {0.95, 0.32}, Text4);
    Picture1->addDimension({0.62, 0.72}, {0.62, 0.80}, Text5);
    Picture1->addDimension({0.62, 0.80}, {0.62, 1.0}, Text3);
}

void TrailingEdgeCalculator::CalculateValues() {
    TrailingEdgeInputs in;
    in.Cr = number(Text9);
    in.Ct = number(Text10);
    in.S = number(Text1);
    in.D = number(Text14);
    in.gt = number(Text3);
    trailingEdgeRule(q_, in);

    // The setup window gets the offset as it is, not as shown, and in
    // decimals that any box reads back whole.
    Text11->setText(plainDecimalText(q_.e));
    showResult(Text4, q_.a);
    showResult(Text2, q_.gr);
    showResult(Text5, q_.b);
    showResult(Text12, q_.Rt);
    showResult(Text13, q_.Tt);
    showResult(Text6, q_.dx);

    keepMirrorInStep();
    showBlankSize(q_.dx, q_.a + q_.sc);
}

void TrailingEdgeCalculator::TransferToSetup() { transferToWingSetup(); }
