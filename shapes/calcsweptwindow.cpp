#include "shapes/calcsweptwindow.h"
#include <QLineEdit>

namespace {
using W = CalculatorWindow;
}

SweptCalculator::SweptCalculator(const char* name, const QString& caption, Piece piece,
                                 SweptQuantities& quantities)
    : CalculatorFamily(name, caption, piece, quantities) {
    // The two sides name the tip gap differently; the mirror step pairs
    // them as the tip gap.
    const char* tipGap = "tip gap";
    // The wire-side edge lies on the wire; both chords are swept back, so
    // each far end lies nearer the root-side tower than its wire-side end.
    build({{&W::Text9, Use::Input, "Desired Root Cord"},
           {&W::Text10, Use::Input, "Desired Tip Cord"},
           {&W::Text11, Use::Input, "Desired Sweep Angle"},
           {&W::Text14, Use::Input, "Distance Between Cutting Towers"},
           {&W::Text1, Use::Input},
           {&W::Text2, Use::TypedOnTheRight, nullptr, nullptr, tipGap},
           {&W::Text3, Use::TypedOnTheLeft, nullptr, nullptr, tipGap},
           {&W::Text4, Use::Result},
           {&W::Text5, Use::Result},
           {&W::Text6, Use::Result},
           {&W::Text12, Use::Result, "Calculated Root Cord"},
           {&W::Text13, Use::Result, "Calculated Tip Cord"}},
          QPolygonF{{0, 0.32}, {0.8, 0.18}, {0.5, 0.74}, {0, 0.82}},
          {{{0.9, 0}, {0.9, 0.18}, &W::Text2, &W::Text3},
           {{0.9, 0.18}, {0.9, 0.32}, &W::Text4},
           {{0, 0.08}, {0.8, 0.08}, &W::Text6},
           {{-0.14, 0.32}, {-0.14, 0.82}, &W::Text1},
           {{0.6, 0.74}, {0.6, 0.82}, &W::Text5},
           {{-0.14, 0.82}, {-0.14, 1.0}, &W::Text3, &W::Text2}});
    const bool right = piece == Piece::RightWing;
    tipGap_ = right ? Text2 : Text3;
    rootGap_ = right ? Text3 : Text2;
}

void SweptCalculator::CalculateValues() {
    using In = SweptInputs;
    using Q = SweptQuantities;
    In in = readInputs<In>({{&W::Text9, &In::R}, {&W::Text10, &In::T}, {&W::Text11, &In::sweepDegrees},
                            {&W::Text1, &In::S}, {&W::Text14, &In::D}});
    in.P = number(tipGap_);
    sweptRule(q_, in);

    showResult(Text4, q_.Rs);
    showResult(rootGap_, q_.g);
    showResults(q_, {{&W::Text5, &Q::Ts}, {&W::Text12, &Q::Rt}, {&W::Text13, &Q::Tt}});

    keepMirrorInStep();

    showResult(Text6, q_.Rc);
    showBlankSize(q_.Rc, in.S + q_.Rs);
}
