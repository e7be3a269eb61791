/*
 * Checks GetDelayPoints, which reads the count file cut_cnt.ct2 and turns each zero record into a
 * delay point holding the number of non-zero records read before it. Each test writes the file,
 * calls GetDelayPoints, then inspects ms().Delays, the main window's info panel and the recorded
 * dialogs. DelayPoints keeps a slot at index 0 ahead of the points, so points 1..DelayPointCount
 * follow it.
 */
#include "machine/getdelaypoints.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "tests/support/doubles.h"

class GetDelayPointsTest : public WirebenchTest {
protected:
    // Drops slot 0, leaving only the points that DelayPointCount covers.
    std::vector<int32_t> points() const {
        const auto& d = ms().Delays;
        return {d.DelayPoints.begin() + 1, d.DelayPoints.end()};
    }
};

TEST_F(GetDelayPointsTest, ZerosBecomeTheSegmentsTheyFollow) {
    struct Case {
        QByteArray file;
        std::vector<int32_t> points;
    };
    // In the first case the zero after 120 gives 1 and the two zeros after 250 both give 2; a
    // leading zero gives 0, and a trailing zero after three records gives 3.
    const Case cases[] = {
        {"120\r\n0\r\n250\r\n0\r\n0\r\n400\r\n", {1, 2, 2}},
        {"0\r\n120\r\n250\r\n", {0}},
        {"120\r\n250\r\n400\r\n0\r\n", {3}},
        {"", {}},
        // A DOS end-of-file mark ends the file, as it ends a profile.
        {"120\r\n0\r\n250\r\n\x1A", {1}},
        {"120\r\n0\r\n250\r\n\x1A" "0\r\n", {1}},
    };
    for (const Case& c : cases) {
        writeProgramFile(QStringLiteral("cut_cnt.ct2"), c.file);
        GetDelayPoints();
        EXPECT_EQ(ms().Delays.DelayPointCount, static_cast<int32_t>(c.points.size())) << c.file.constData();
        // Slot 0 stays even for an empty file, so the list never holds fewer than one entry.
        ASSERT_EQ(ms().Delays.DelayPoints.size(), c.points.size() + 1);
        EXPECT_EQ(points(), c.points) << c.file.constData();
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(GetDelayPointsTest, NoZerosGiveCountZeroAndTheInfoPanelText) {
    // Stale entries from an earlier read must not survive a file without zeros.
    ms().Delays.DelayPoints = {0, 7, 9};
    ms().Delays.DelayPointCount = 2;
    writeProgramFile(QStringLiteral("cut_cnt.ct2"), "120\r\n250\r\n");
    GetDelayPoints();
    EXPECT_EQ(ms().Delays.DelayPointCount, 0);
    EXPECT_EQ(ms().Delays.DelayPoints, std::vector<int32_t>{0});
    EXPECT_EQ(statusPanel(MainWindowLink::InfoPanel), QStringLiteral("0 Delay Points are currently active"));

    writeProgramFile(QStringLiteral("cut_cnt.ct2"), "120\r\n0\r\n250\r\n0\r\n0\r\n400\r\n");
    GetDelayPoints();
    EXPECT_EQ(statusPanel(MainWindowLink::InfoPanel), QStringLiteral("3 Delay Points are currently active"));
}

TEST_F(GetDelayPointsTest, MissingCountFileIsReportedAndLeavesTheListAndPanel) {
    ms().Delays.DelayPoints = {0, 4};
    ms().Delays.DelayPointCount = 1;
    setStatusPanel(MainWindowLink::InfoPanel, QStringLiteral("before"));
    // No count file was written here, so the open fails with error 53; the message names module 0
    // and the tag GDP.
    GetDelayPoints();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Error encountered, Error Number 53, ")));
    EXPECT_TRUE(dialogs.messages()[0].endsWith(QStringLiteral("\rModule 0, GDP")));
    EXPECT_EQ(statusPanel(MainWindowLink::InfoPanel), QStringLiteral("before"));
    // The count is cleared while the old list stays, so the count never claims entries the list
    // lacks.
    EXPECT_EQ(ms().Delays.DelayPointCount, 0);
    EXPECT_EQ(ms().Delays.DelayPoints, (std::vector<int32_t>{0, 4}));
}

TEST_F(GetDelayPointsTest, BadRecordAfterSomeZerosNeverCountsPastTheList) {
    // Three markers counted before the bad record, while the old list holds
    // one entry: readers that walk 1..DelayPointCount must stay inside it.
    ms().Delays.DelayPoints = {0, 4};
    ms().Delays.DelayPointCount = 1;
    writeProgramFile(QStringLiteral("cut_cnt.ct2"), "0\r\n0\r\n0\r\nabc\r\n");
    GetDelayPoints();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Error encountered, Error Number 13, ")));
    // The old list has one point after slot 0, so any count above 1 would send a loop over
    // 1..DelayPointCount past its end.
    EXPECT_LE(ms().Delays.DelayPointCount, static_cast<int32_t>(ms().Delays.DelayPoints.size()) - 1);
    EXPECT_EQ(ms().Delays.DelayPoints, (std::vector<int32_t>{0, 4}));
}
