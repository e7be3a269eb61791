#pragma once
#include "cutgen/datprofile.h"
#include <QString>

// The degree-to-radian factor as the cut files have always been made with:
// rounded to ten decimals, and kept so, so that a cut made again from the
// same files comes out step for step the same.
inline constexpr double kWashoutDegreeFactor = 0.0174532925;

// The washout angle in degrees: the leading number of the angle box's text
// ("2.5 deg" is 2.5; text without a leading number, or none, is 0).
double washoutAngle(const QString& angleText);

// Shears a wing profile side: every y becomes y + x * tan(a * factor); x is
// unchanged. x and y are the file's chord fractions.
ProfilePoint WashoutShear(ProfilePoint point, const QString& angleText);
void applyWashout(DatProfile& profile, const QString& angleText);
