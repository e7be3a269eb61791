/*
 * Works out the tower chords and gaps of each calculator family as a chain of steps over
 * quantities kept between runs. Each step stores its result through setUnlessFailed, so a later
 * step reads either the new value or the one left from an earlier run. Division goes through
 * quotient, so a zero divisor fails the step rather than giving an infinite or meaningless angle.
 */
#include "shapes/calcrules.h"
#include "machine/numbertext.h"
#include "machine/vbconv.h"
#include <cmath>
#include <limits>

void setUnlessFailed(double& quantity, double value) {
    // NaN and both infinities are not finite, so any of them leaves the quantity unchanged.
    if (std::isfinite(value)) quantity = value;
}

double quotient(double a, double b) {
    if (b == 0) return std::numeric_limits<double>::quiet_NaN();
    return a / b;
}

namespace {
// The wire-side edge, offset by e over the span S, turned onto the wire
// line: the angle theta it is turned by and its length H, which is the span
// itself when there is nothing to turn.
void turnWireSideEdge(double& theta, double& H, double e, double S) {
    setUnlessFailed(theta, std::atan(quotient(e, S)));
    // theta here is the quantity as stored, which may be from an earlier run. With e 3 and S 4,
    // theta is atan(0.75), its sine is 0.6, and H is 3 / 0.6 = 5, the turned edge's full length.
    setUnlessFailed(H, theta != 0 ? quotient(e, std::sin(theta)) : S);
}
}

void taperedRule(TaperedQuantities& q, const TaperedInputs& in, bool deductOffset) {
    setUnlessFailed(q.e, in.Cr - in.O - in.Ct);
    turnWireSideEdge(q.theta, q.H, q.e, in.S);
    setUnlessFailed(q.a, std::sin(q.theta) * in.Cr);
    setUnlessFailed(q.dx, std::cos(q.theta) * in.Cr);
    setUnlessFailed(q.b, std::sin(q.theta) * in.Ct);
    setUnlessFailed(q.phi, std::atan(quotient(in.O, in.S)));
    setUnlessFailed(q.tc, std::cos(q.theta) * in.Ct);
    // With Cr 10, Ct 6, O 1, S 20, D 30 and gt 2, H is about 20.22 and b about 0.89. That makes gr
    // about 6.89 for a wing panel and 5.89 for the shape, which also takes the offset off its
    // root-side gap.
    if (deductOffset)
        setUnlessFailed(q.gr, in.D - q.H - q.b - in.O - in.gt);
    else
        setUnlessFailed(q.gr, in.D - q.H - q.b - in.gt);
    setUnlessFailed(q.Rt, q.dx + std::tan(q.theta + q.phi) * (q.gr + q.a));
    setUnlessFailed(q.Tt, q.tc - std::tan(q.theta + q.phi) * in.gt);
}

void leadingEdgeRule(LeadingEdgeQuantities& q, const LeadingEdgeInputs& in) {
    setUnlessFailed(q.O, in.Cr - in.Ct);
    setUnlessFailed(q.phi, std::atan(quotient(q.O, in.S)));
    setUnlessFailed(q.gr, in.D - in.S - in.gt);
    setUnlessFailed(q.Rt, in.Cr + std::tan(q.phi) * q.gr);
    setUnlessFailed(q.Tt, in.Ct - std::tan(q.phi) * in.gt);
}

void trailingEdgeRule(TrailingEdgeQuantities& q, const TrailingEdgeInputs& in) {
    setUnlessFailed(q.e, in.Cr - in.Ct);
    turnWireSideEdge(q.theta, q.H, q.e, in.S);
    setUnlessFailed(q.dx, std::cos(q.theta) * in.Cr);
    setUnlessFailed(q.a, std::sin(q.theta) * in.Cr);
    setUnlessFailed(q.sc, std::cos(q.theta) * in.S);
    setUnlessFailed(q.b, (q.a + q.sc) - q.H);
    setUnlessFailed(q.gr, in.D - q.H - q.b - in.gt);
    setUnlessFailed(q.Rt, q.dx + std::tan(q.theta) * (q.a + q.gr));
    setUnlessFailed(q.Tt, std::cos(q.theta) * in.Ct - std::tan(q.theta) * in.gt);
}

namespace {
constexpr double calculatorPi = 3.1415927;

// The far edge's angle as the window keeps it, cut to fifteen significant
// digits on its way through text, in radians.
double farEdgeRadians(double phiDegrees) { return sweptRadians(Val(doubleText(phiDegrees))); }
}

double sweptRadians(double degrees) { return (2 * calculatorPi) * degrees / 360; }
double sweptDegrees(double radians) { return 360 * radians / (2 * calculatorPi); }

void sweptRule(SweptQuantities& q, const SweptInputs& in) {
    const double sweep = sweptRadians(in.sweepDegrees);
    setUnlessFailed(q.Rs, std::sin(sweep) * in.R);
    setUnlessFailed(q.Rc, std::cos(sweep) * in.R);
    setUnlessFailed(q.Tc, std::cos(sweep) * in.T);
    setUnlessFailed(q.dX, q.Rc - q.Tc);
    setUnlessFailed(q.Ts, std::sin(sweep) * in.T);
    setUnlessFailed(q.dY, (in.S + q.Rs) - q.Ts);
    setUnlessFailed(q.phi, sweptDegrees(std::atan(quotient(q.dX, q.dY))));
    setUnlessFailed(q.g, (in.D - in.S) - q.Rs - in.P);
    // phi is stored in degrees, so it is turned back into radians, through its fifteen-digit text
    // form, before the tangent is taken.
    setUnlessFailed(q.Rt, q.Rc + std::tan(farEdgeRadians(q.phi)) * q.g);
    setUnlessFailed(q.Tt, q.Tc - std::tan(farEdgeRadians(q.phi)) * in.P);
}
