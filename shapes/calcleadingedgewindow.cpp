#include "shapes/calcleadingedgewindow.h"
#include "shapes/calcdiagram.h"
#include <QLineEdit>

LeadingEdgeCalculator::LeadingEdgeCalculator(const char* name, const QString& caption, Piece piece,
                                             LeadingEdgeQuantities& quantities)
    : CalculatorWindow(name, caption, piece,
                       piece == Piece::LeftWing ? Notes::WithoutFirst : Notes::All),
      q_(quantities) {
    const bool shape = piece == Piece::Shape;
    Text9 = inputBox("Text9");
    Text10 = inputBox("Text10");
    Text14 = inputBox("Text14");
    Text1 = inputBox("Text1");
    Text3 = inputBox("Text3");
    Text11 = resultBox("Text11");
    Text2 = resultBox("Text2");
    Text6 = resultBox("Text6");
    Text12 = resultBox("Text12");
    Text13 = resultBox("Text13");

    Picture1->addColumnBox(Text9, shape ? QStringLiteral("Desired Left Horizontal Distance")
                                        : QStringLiteral("Desired Root Cord"));
    Picture1->addColumnBox(Text10, shape ? QStringLiteral("Desired Right Horizontal Distance")
                                         : QStringLiteral("Desired Tip Cord"));
    Picture1->addColumnBox(Text14, QStringLiteral("Distance Between Cutting Towers"));
    Picture1->addColumnBox(Text1, shape ? QStringLiteral("Desired Width") : QStringLiteral("Desired Span"));
    Picture1->addColumnBox(Text11, shape ? QStringLiteral("Offset") : QStringLiteral("Root / Tip Offset"));
    Picture1->addColumnBox(Text12, QStringLiteral("Calculated Root Cord"));
    Picture1->addColumnBox(Text13, QStringLiteral("Calculated Tip Cord"));

    // The wire-side edge lies on the wire; only the far edge slants.
    Picture1->setPanel(QPolygonF{{0, 0.18}, {0.85, 0.18}, {0.5, 0.82}, {0, 0.82}});
    Picture1->addDimension({-0.14, 0}, {-0.14, 0.18}, Text2);
    Picture1->addDimension({0, 0.08}, {0.85, 0.08}, Text6);
    Picture1->addDimension({-0.14, 0.82}, {-0.14, 1.0}, Text3);
}

void LeadingEdgeCalculator::CalculateValues() {
    LeadingEdgeInputs in;
    in.Cr = number(Text9);
    in.Ct = number(Text10);
    in.S = number(Text1);
    in.D = number(Text14);
    in.gt = number(Text3);
    leadingEdgeRule(q_, in);

    showResult(Text11, q_.O);
    showResult(Text2, q_.gr);
    showResult(Text12, q_.Rt);
    showResult(Text13, q_.Tt);
    showResult(Text6, in.Cr);

    keepMirrorInStep();
    showBlankSize(in.Cr, in.S);
}

void LeadingEdgeCalculator::TransferToSetup() {
    if (piece() == Piece::Shape)
        transferToFoamSetup(Text6);
    else
        transferToWingSetup();
}
