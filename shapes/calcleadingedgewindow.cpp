/*
 * Sets up the calculator for a panel whose wire-side edge is straight. The constructor lays out
 * its boxes, its picture and its dimension lines. Calculate reads the chords, span, tower distance
 * and tip gap, runs leadingEdgeRule on the quantities kept for the run, shows the results, updates
 * the mirror window and fills in the foam blank size.
 */
#include "shapes/calcleadingedgewindow.h"
#include <QLineEdit>

namespace {
using W = CalculatorWindow;
}

// Only the left wing panel leaves out the first note.
LeadingEdgeCalculator::LeadingEdgeCalculator(const char* name, const QString& caption, Piece piece,
                                             LeadingEdgeQuantities& quantities)
    : CalculatorFamily(name, caption, piece, quantities,
                       piece == Piece::LeftWing ? Notes::WithoutFirst : Notes::All) {
    // An eccentric shape hands on its root chord as worked out.
    desiredLeftSize = &W::Text6;
    // The wire-side edge lies on the wire; only the far edge slants.
    build({{&W::Text9, Use::Input, "Desired Root Cord", "Desired Left Horizontal Distance"},
           {&W::Text10, Use::Input, "Desired Tip Cord", "Desired Right Horizontal Distance"},
           {&W::Text14, Use::Input, "Distance Between Cutting Towers"},
           {&W::Text1, Use::Input, "Desired Span", "Desired Width"},
           {&W::Text3, Use::Input},
           {&W::Text11, Use::Result, "Root / Tip Offset", "Offset"},
           {&W::Text2, Use::Result},
           {&W::Text6, Use::Result},
           {&W::Text12, Use::Result, "Calculated Root Cord"},
           {&W::Text13, Use::Result, "Calculated Tip Cord"}},
          QPolygonF{{0, 0.18}, {0.85, 0.18}, {0.5, 0.82}, {0, 0.82}},
          {{{-0.14, 0}, {-0.14, 0.18}, &W::Text2},
           {{0, 0.08}, {0.85, 0.08}, &W::Text6},
           {{-0.14, 0.82}, {-0.14, 1.0}, &W::Text3}});
}

void LeadingEdgeCalculator::CalculateValues() {
    using In = LeadingEdgeInputs;
    using Q = LeadingEdgeQuantities;
    const In in = readInputs<In>(
        {{&W::Text9, &In::Cr}, {&W::Text10, &In::Ct}, {&W::Text1, &In::S}, {&W::Text14, &In::D}, {&W::Text3, &In::gt}});
    // With Cr 10, Ct 6, S 20, D 30 and gt 2, the rule gives O 4, tan(phi) 0.2, gr 8, Rt 11.6 and
    // Tt 5.6.
    leadingEdgeRule(q_, in);
    showResults(q_, {{&W::Text11, &Q::O}, {&W::Text2, &Q::gr}, {&W::Text12, &Q::Rt}, {&W::Text13, &Q::Tt}});
    // The root chord lies along the rails as it is.
    showResult(Text6, in.Cr);
    keepMirrorInStep();
    // The blank is as deep as the root chord and as wide as the span, both taken straight from the
    // inputs.
    showBlankSize(in.Cr, in.S);
}
