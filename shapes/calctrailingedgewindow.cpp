#include "shapes/calctrailingedgewindow.h"
#include "machine/numbertext.h"
#include "shapes/calcdiagram.h"
#include <QLineEdit>

namespace {
using W = CalculatorWindow;
}

TrailingEdgeCalculator::TrailingEdgeCalculator(const char* name, const QString& caption, Piece piece,
                                               TrailingEdgeQuantities& quantities)
    : CalculatorFamily(name, caption, piece, quantities) {
    // The tapered wire-side edge is turned onto the wire; the straight far
    // edge then slants by the same angle.
    build({{&W::Text9, Use::Input, "Desired Root Cord"},
           {&W::Text10, Use::Input, "Desired Tip Cord"},
           {&W::Text1, Use::Input, "Wing Span"},
           {&W::Text14, Use::Input, "Distance Between Cutting Towers"},
           {&W::Text3, Use::Input},
           {&W::Text2, Use::Result},
           {&W::Text4, Use::Result},
           {&W::Text5, Use::Result},
           {&W::Text6, Use::Result},
           {&W::Text12, Use::Result, "Calculated Root Cord"},
           {&W::Text13, Use::Result, "Calculated Tip Cord"}},
          QPolygonF{{0, 0.18}, {0.85, 0.32}, {0.5, 0.80}, {0, 0.72}},
          {{{-0.14, 0}, {-0.14, 0.18}, &W::Text2},
           {{0, 0.08}, {0.85, 0.08}, &W::Text6},
           {{0.95, 0.18}, {0.95, 0.32}, &W::Text4},
           {{0.62, 0.72}, {0.62, 0.80}, &W::Text5},
           {{0.62, 0.80}, {0.62, 1.0}, &W::Text3}});
    Text11 = resultBox("Text11");
    Text11->setParent(Picture1);
    Text11->hide();
}

void TrailingEdgeCalculator::CalculateValues() {
    using In = TrailingEdgeInputs;
    using Q = TrailingEdgeQuantities;
    const In in = readInputs<In>(
        {{&W::Text9, &In::Cr}, {&W::Text10, &In::Ct}, {&W::Text1, &In::S}, {&W::Text14, &In::D}, {&W::Text3, &In::gt}});
    trailingEdgeRule(q_, in);

    // The setup window gets the offset as it is, not as shown, and in
    // decimals that any box reads back whole.
    Text11->setText(plainDecimalText(q_.e));
    showResults(q_, {{&W::Text4, &Q::a}, {&W::Text2, &Q::gr}, {&W::Text5, &Q::b}, {&W::Text12, &Q::Rt},
                     {&W::Text13, &Q::Tt}, {&W::Text6, &Q::dx}});
    keepMirrorInStep();
    showBlankSize(q_.dx, q_.a + q_.sc);
}
