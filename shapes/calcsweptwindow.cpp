#include "shapes/calcsweptwindow.h"
#include "shapes/calcdiagram.h"
#include <QLineEdit>

SweptCalculator::SweptCalculator(const char* name, const QString& caption, Piece piece,
                                 SweptQuantities& quantities)
    : CalculatorWindow(name, caption, piece), q_(quantities) {
    const bool right = piece == Piece::RightWing;
    Text9 = inputBox("Text9");
    Text10 = inputBox("Text10");
    Text11 = inputBox("Text11");
    Text14 = inputBox("Text14");
    Text1 = inputBox("Text1");
    // The two sides name the tip gap differently; the mirror step pairs
    // them as the tip gap.
    const char* tipGap = "tip gap";
    if (right) {
        Text2 = inputBox("Text2", tipGap);
        Text3 = resultBox("Text3");
    } else {
        Text2 = resultBox("Text2");
        Text3 = inputBox("Text3", tipGap);
    }
    tipGap_ = right ? Text2 : Text3;
    rootGap_ = right ? Text3 : Text2;
    Text4 = resultBox("Text4");
    Text5 = resultBox("Text5");
    Text6 = resultBox("Text6");
    Text12 = resultBox("Text12");
    Text13 = resultBox("Text13");

    Picture1->addColumnBox(Text9, QStringLiteral("Desired Root Cord"));
    Picture1->addColumnBox(Text10, QStringLiteral("Desired Tip Cord"));
    Picture1->addColumnBox(Text11, QStringLiteral("Desired Sweep Angle"));
    Picture1->addColumnBox(Text14, QStringLiteral("Distance Between Cutting Towers"));
    Picture1->addColumnBox(Text12, QStringLiteral("Calculated Root Cord"));
    Picture1->addColumnBox(Text13, QStringLiteral("Calculated Tip Cord"));

    // The wire-side edge lies on the wire; both chords are swept back, so
    // each far end lies nearer the root-side tower than its wire-side end.
    Picture1->setPanel(QPolygonF{{0, 0.32}, {0.8, 0.18}, {0.5, 0.74}, {0, 0.82}});
    Picture1->addDimension({0.9, 0}, {0.9, 0.18}, rootGap_);
    Picture1->addDimension({0.9, 0.18}, {0.9, 0.32}, Text4);
    Picture1->addDimension({0, 0.08}, {0.8, 0.08}, Text6);
    Picture1->addDimension({-0.14, 0.32}, {-0.14, 0.82}, Text1);
    Picture1->addDimension({0.6, 0.74}, {0.6, 0.82}, Text5);
    Picture1->addDimension({-0.14, 0.82}, {-0.14, 1.0}, tipGap_);
}

void SweptCalculator::CalculateValues() {
    SweptInputs in;
    in.R = number(Text9);
    in.T = number(Text10);
    in.sweepDegrees = number(Text11);
    in.S = number(Text1);
    in.D = number(Text14);
    in.P = number(tipGap_);
    sweptRule(q_, in);

    showResult(Text4, q_.Rs);
    showResult(rootGap_, q_.g);
    showResult(Text5, q_.Ts);
    showResult(Text12, q_.Rt);
    showResult(Text13, q_.Tt);

    keepMirrorInStep();

    showResult(Text6, q_.Rc);
    showBlankSize(q_.Rc, in.S + q_.Rs);
}

void SweptCalculator::TransferToSetup() {
    hideForm();
    transferToWingSetup();
}
