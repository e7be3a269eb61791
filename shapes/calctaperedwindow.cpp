#include "shapes/calctaperedwindow.h"
#include "shapes/calcdiagram.h"
#include <QLineEdit>

TaperedCalculator::TaperedCalculator(const char* name, const QString& caption, Piece piece,
                                     TaperedQuantities& quantities)
    : CalculatorWindow(name, caption, piece), q_(quantities) {
    const bool shape = piece == Piece::Shape;
    Text9 = inputBox("Text9");
    Text10 = inputBox("Text10");
    Text14 = inputBox("Text14");
    Text11 = inputBox("Text11");
    Text1 = inputBox("Text1");
    Text3 = inputBox("Text3");
    Text12 = resultBox("Text12");
    Text13 = resultBox("Text13");
    Text2 = resultBox("Text2");
    Text5 = resultBox("Text5");
    Text4 = resultBox("Text4");
    Text6 = resultBox("Text6");

    Picture1->addColumnBox(Text9, shape ? QStringLiteral("Desired Left Horizontal Distance")
                                        : QStringLiteral("Desired Root Cord"));
    Picture1->addColumnBox(Text10, shape ? QStringLiteral("Desired Right Horizontal Distance")
                                         : QStringLiteral("Desired Tip Cord"));
    Picture1->addColumnBox(Text14, QStringLiteral("Distance Between Cutting Towers"));
    Picture1->addColumnBox(Text11, shape ? QStringLiteral("Offset") : QStringLiteral("Root / Tip Offset"));
    Picture1->addColumnBox(Text1, shape ? QStringLiteral("Desired Cut Width") : QStringLiteral("Desired Span"));
    Picture1->addColumnBox(Text12, shape ? QStringLiteral("Calc. Left Side Horizontal Distance")
                                         : QStringLiteral("Calculated Root Cord"));
    Picture1->addColumnBox(Text13, shape ? QStringLiteral("Calc. Right Side Horizontal Distance")
                                         : QStringLiteral("Calculated Tip Cord"));

    // Both edges slant; the root chord's far end lies a beyond its wire-side
    // end, the tip chord's b beyond.
    Picture1->setPanel(QPolygonF{{0, 0.18}, {0.85, 0.30}, {0.5, 0.82}, {0, 0.70}});
    Picture1->addDimension({-0.14, 0}, {-0.14, 0.18}, Text2);
    Picture1->addDimension({0, 0.08}, {0.85, 0.08}, Text6);
    Picture1->addDimension({0.95, 0.18}, {0.95, 0.30}, Text5);
    Picture1->addDimension({0.62, 0.70}, {0.62, 0.82}, Text4);
    Picture1->addDimension({0.62, 0.82}, {0.62, 1.0}, Text3);
}

void TaperedCalculator::CalculateValues() {
    TaperedInputs in;
    in.Cr = number(Text9);
    in.Ct = number(Text10);
    in.O = number(Text11);
    in.S = number(Text1);
    in.D = number(Text14);
    in.gt = number(Text3);
    taperedRule(q_, in, piece() == Piece::Shape);

    showResult(Text5, q_.a);
    showResult(Text2, q_.gr);
    showResult(Text4, q_.b);
    showResult(Text12, q_.Rt);
    showResult(Text13, q_.Tt);
    showResult(Text6, q_.dx);

    keepMirrorInStep();
    showBlankSize(q_.dx, q_.H + q_.b);
}

void TaperedCalculator::TransferToSetup() {
    if (piece() == Piece::Shape)
        transferToFoamSetup(Text9);
    else
        transferToWingSetup();
}
