/*
 * Applies washout by shearing profile points, parsing the angle from the box text and converting
 * it with the fixed degree factor.
 */
#include "cutgen/washout.h"
#include "machine/vbconv.h"
#include <cmath>

double washoutAngle(const QString& angleText) { return Val(angleText); }

ProfilePoint WashoutShear(ProfilePoint point, const QString& angleText) {
    // Angle 2 gives tan(0.034906585) ≈ 0.0349208, so the point (0.5, 0.02) becomes (0.5,
    // ≈0.0374604).
    point.y = point.y + point.x * std::tan(washoutAngle(angleText) * kWashoutDegreeFactor);
    return point;
}

void applyWashout(DatProfile& profile, const QString& angleText) {
    for (ProfilePoint& p : profile.points) p = WashoutShear(p, angleText);
}
