/*
 * Sets up the calculator for a panel tapered on both edges. The constructor lays out its boxes,
 * its picture and its dimension lines. Calculate reads the six inputs, runs taperedRule on the
 * quantities kept for the run, shows the results, updates the mirror window and fills in the foam
 * blank size.
 */
#include "shapes/calctaperedwindow.h"
#include <QLineEdit>

namespace {
using W = CalculatorWindow;
}

TaperedCalculator::TaperedCalculator(const char* name, const QString& caption, Piece piece,
                                     TaperedQuantities& quantities)
    : CalculatorFamily(name, caption, piece, quantities) {
    // Both edges slant; the root chord's far end lies a beyond its wire-side
    // end, the tip chord's b beyond.
    build({{&W::Text9, Use::Input, "Desired Root Cord", "Desired Left Horizontal Distance"},
           {&W::Text10, Use::Input, "Desired Tip Cord", "Desired Right Horizontal Distance"},
           {&W::Text14, Use::Input, "Distance Between Cutting Towers"},
           {&W::Text11, Use::Input, "Root / Tip Offset", "Offset"},
           {&W::Text1, Use::Input, "Desired Span", "Desired Cut Width"},
           {&W::Text3, Use::Input},
           {&W::Text12, Use::Result, "Calculated Root Cord", "Calc. Left Side Horizontal Distance"},
           {&W::Text13, Use::Result, "Calculated Tip Cord", "Calc. Right Side Horizontal Distance"},
           {&W::Text2, Use::Result},
           {&W::Text5, Use::Result},
           {&W::Text4, Use::Result},
           {&W::Text6, Use::Result}},
          QPolygonF{{0, 0.18}, {0.85, 0.30}, {0.5, 0.82}, {0, 0.70}},
          {{{-0.14, 0}, {-0.14, 0.18}, &W::Text2},
           {{0, 0.08}, {0.85, 0.08}, &W::Text6},
           {{0.95, 0.18}, {0.95, 0.30}, &W::Text5},
           {{0.62, 0.70}, {0.62, 0.82}, &W::Text4},
           {{0.62, 0.82}, {0.62, 1.0}, &W::Text3}});
}

void TaperedCalculator::CalculateValues() {
    using In = TaperedInputs;
    using Q = TaperedQuantities;
    const In in = readInputs<In>({{&W::Text9, &In::Cr}, {&W::Text10, &In::Ct}, {&W::Text11, &In::O},
                                  {&W::Text1, &In::S}, {&W::Text14, &In::D}, {&W::Text3, &In::gt}});
    // Only the foam shape passes true, which takes the offset off its root-side gap as well.
    taperedRule(q_, in, piece() == Piece::Shape);
    // Text6 shows dx, the root chord's extent along the rails once it is turned by theta.
    showResults(q_, {{&W::Text5, &Q::a}, {&W::Text2, &Q::gr}, {&W::Text4, &Q::b}, {&W::Text12, &Q::Rt},
                     {&W::Text13, &Q::Tt}, {&W::Text6, &Q::dx}});
    keepMirrorInStep();
    // The blank is as deep as dx and as wide as the turned wire-side edge H plus the tip chord's
    // far-end offset b. With Cr 10, Ct 6, O 1 and S 20, H is about 20.22 and b about 0.89, so the
    // blank is about 21.11 wide and dx about 9.89 deep.
    showBlankSize(q_.dx, q_.H + q_.b);
}
