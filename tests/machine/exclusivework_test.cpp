#include "machine/exclusivework.h"
#include "tests/support/doubles.h"

namespace {

using ExclusiveWorkTest = WirebenchTest;

// One piece of work at a time: a second one is refused with a message that
// names the work running and its window, and the slot is free again once
// the first one lets go.
TEST_F(ExclusiveWorkTest, OneAtATimeAndTheRefusalSaysWhatRuns) {
    {
        const ExclusiveWork cut = ExclusiveWork::begin(WorkKind::Cut, QStringLiteral("Foam Cut"), QStringLiteral("Begin Cut"));
        ASSERT_TRUE(cut);
        EXPECT_TRUE(ExclusiveWork::anyRunning());
        const ExclusiveWork second = ExclusiveWork::begin(WorkKind::Jog, QStringLiteral("Manual Control"), QStringLiteral("A jog"));
        EXPECT_FALSE(second);
        EXPECT_TRUE(ExclusiveWork::refuses(QStringLiteral("Load a Cut File")));
    }
    EXPECT_FALSE(ExclusiveWork::anyRunning());
    EXPECT_FALSE(ExclusiveWork::refuses(QStringLiteral("Load a Cut File")));
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("A jog is not available now: a cut is running in \"Foam Cut\". Stop "
                                          "it or let it finish, then try again."),
                           QStringLiteral("Load a Cut File is not available now: a cut is running in \"Foam "
                                          "Cut\". Stop it or let it finish, then try again.")}));
}

// Move planning has no Stop: its refusal asks only to let it finish.
TEST_F(ExclusiveWorkTest, ARefusalDuringPlanningAsksOnlyToLetItFinish) {
    EXPECT_EQ(ExclusiveWork::refusalText(QStringLiteral("A jog"), WorkKind::MovePlanning, {}),
              QStringLiteral("A jog is not available now: a move is being calculated. Let it finish, then "
                             "try again."));
}

TEST_F(ExclusiveWorkTest, TheProgramsEndReachesOnlyTheWorkRunningThen) {
    ExclusiveWork::endRunningWork();
    {
        const ExclusiveWork plan = ExclusiveWork::begin(WorkKind::MovePlanning, {}, QStringLiteral("x"));
        EXPECT_FALSE(ExclusiveWork::endRequested()) << "an end asked for while nothing ran";
        ExclusiveWork::endRunningWork();
        EXPECT_TRUE(ExclusiveWork::endRequested());
    }
    EXPECT_FALSE(ExclusiveWork::endRequested());
}

}  // namespace
