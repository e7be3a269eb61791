#pragma once

// The arithmetic of the tower-chord and swept-wing calculators. Each rule
// works on quantities that the calling window keeps for the whole run: a
// step that cannot be worked out (a division by zero, a result no number
// can hold) leaves its quantity as it was, and the following steps run on
// with the old value. All lengths are inches, angles radians unless named
// otherwise.

// One step: the quantity takes the new value unless the step failed.
void setUnlessFailed(double& quantity, double value);
// a / b; a failed step (not a number) when b is 0.
double quotient(double a, double b);

// Tapered on both edges (wing panels and the concentric shape).
struct TaperedInputs {
    double Cr = 0, Ct = 0, O = 0, S = 0, D = 0, gt = 0;
};
struct TaperedQuantities {
    double e = 0, theta = 0, H = 0, a = 0, dx = 0, b = 0, phi = 0, tc = 0, gr = 0, Rt = 0, Tt = 0;
};
// deductOffset: the concentric shape, whose root-side gap also gives way
// to the offset.
void taperedRule(TaperedQuantities& q, const TaperedInputs& in, bool deductOffset);

// Straight wire-side edge, the whole taper on the far edge (wing panels
// tapered on the leading edge and the eccentric shape).
struct LeadingEdgeInputs {
    double Cr = 0, Ct = 0, S = 0, D = 0, gt = 0;
};
struct LeadingEdgeQuantities {
    double O = 0, phi = 0, gr = 0, Rt = 0, Tt = 0;
};
void leadingEdgeRule(LeadingEdgeQuantities& q, const LeadingEdgeInputs& in);

// Straight far edge, the whole taper on the wire-side edge, which is
// turned onto the wire line.
struct TrailingEdgeInputs {
    double Cr = 0, Ct = 0, S = 0, D = 0, gt = 0;
};
struct TrailingEdgeQuantities {
    double e = 0, theta = 0, H = 0, dx = 0, a = 0, sc = 0, b = 0, gr = 0, Rt = 0, Tt = 0;
};
void trailingEdgeRule(TrailingEdgeQuantities& q, const TrailingEdgeInputs& in);

// Swept panel: both end chords turned by the sweep angle, the wire-side
// edge on the wire line. The sweep is typed in degrees, and the far edge's
// angle phi is kept in degrees too.
struct SweptInputs {
    double R = 0, T = 0, sweepDegrees = 0, S = 0, D = 0, P = 0;
};
struct SweptQuantities {
    double Rs = 0, Rc = 0, Tc = 0, dX = 0, Ts = 0, dY = 0, phi = 0, g = 0, Rt = 0, Tt = 0;
};
void sweptRule(SweptQuantities& q, const SweptInputs& in);

// Degrees to radians and back with the calculators' own value of pi,
// 3.1415927, so that their results stay as the operators know them.
double sweptRadians(double degrees);
double sweptDegrees(double radians);
