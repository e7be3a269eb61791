/*
 * Checks the washout helpers: washoutAngle reads the leading number of a text, or 0 when there is
 * none; WashoutShear raises y by x times the tangent of that angle, converted with the factor
 * 0.0174532925; and applyWashout shears every point of a profile.
 */
#include "cutgen/washout.h"
#include <cmath>
#include <gtest/gtest.h>

TEST(WashoutShear, AngleIsTheLeadingNumberOfTheText) {
    EXPECT_DOUBLE_EQ(washoutAngle(QStringLiteral("2.5abc")), 2.5);
    EXPECT_DOUBLE_EQ(washoutAngle(QStringLiteral(" -1.5 degrees")), -1.5);
    EXPECT_DOUBLE_EQ(washoutAngle(QStringLiteral("")), 0.0);
    EXPECT_DOUBLE_EQ(washoutAngle(QStringLiteral("abc")), 0.0);
}

TEST(WashoutShear, YGrowsByXTimesTanOfTheRoundedFactor) {
    const ProfilePoint p = WashoutShear({0.8, 0.05}, QStringLiteral("2.5abc"));
    EXPECT_EQ(p.x, 0.8);
    EXPECT_EQ(p.y, 0.05 + 0.8 * std::tan(2.5 * 0.0174532925));
    // Not the exact pi / 180: the cut files keep their old factor.
    EXPECT_NE(p.y, 0.05 + 0.8 * std::tan(2.5 * M_PI / 180.0));
}

TEST(WashoutShear, EmptyAngleChangesNothing) {
    DatProfile profile{QStringLiteral("a.dat"), {{1.0, 0.0013}, {0.5, 0.06}, {0.0, 0.0}}};
    const auto before = profile.points;
    applyWashout(profile, QString());
    EXPECT_EQ(profile.points, before);
    applyWashout(profile, QStringLiteral("2"));
    // Its x is 0, so the added x times tan term is 0 whatever the angle.
    EXPECT_EQ(profile.points[2], before[2]);   // the leading edge stays put
    EXPECT_GT(profile.points[0].y, before[0].y);
}
