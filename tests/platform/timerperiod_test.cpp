#include "platform/timerperiod.h"
#include "tests/support/doubles.h"
#include <gtest/gtest.h>

namespace {

class TimerPeriodTest : public WirebenchTest {
protected:
    void SetUp() override {
        WirebenchTest::SetUp();
        ASSERT_EQ(timerPeriodDepth(), 0);
    }
    void TearDown() override {
        while (timerPeriodDepth() > 0) timeEndPeriod(1);
        WirebenchTest::TearDown();
    }
};

TEST_F(TimerPeriodTest, APairRaisesThePriorityInsideAndRestoresTheOneItFound) {
    priority.nice = 3;   // started niced by whoever launched it
    priority.lowestPermitted = -20;
    timeBeginPeriod(1);
    EXPECT_EQ(priority.nice, -20);
    EXPECT_EQ(stepLoopPriority().normal, 3);
    EXPECT_EQ(stepLoopPriority().stepping, -20);
    timeEndPeriod(1);
    EXPECT_EQ(priority.nice, 3);
    EXPECT_EQ(priority.asked, (QList<int>{-20, 3}));
}

TEST_F(TimerPeriodTest, NestedPairsRestoreOnlyWhenTheLastEnds) {
    priority.lowestPermitted = -20;
    timeBeginPeriod(1);
    timeBeginPeriod(1);
    EXPECT_EQ(timerPeriodDepth(), 2);
    timeEndPeriod(1);
    EXPECT_EQ(priority.nice, -20);
    timeEndPeriod(1);
    EXPECT_EQ(priority.nice, 0);
    EXPECT_EQ(priority.asked, (QList<int>{-20, 0}));

    // A release without its request changes nothing, and the next pair
    // still raises and restores.
    timeEndPeriod(1);
    EXPECT_EQ(timerPeriodDepth(), 0);
    EXPECT_EQ(priority.asked.size(), 2);
    timeBeginPeriod(1);
    EXPECT_EQ(priority.nice, -20);
    timeEndPeriod(1);
    EXPECT_EQ(priority.nice, 0);
}

TEST_F(TimerPeriodTest, ThePriorityRisesAsFarAsPermittedAndNeverFalls) {
    struct Case {
        const char* what;
        int start;
        int lowestPermitted;
        bool refuseAll;
        int inside;
        int predicted;   // what the about window says before any window asks
    };
    const Case cases[] = {
        {"ordinary user, no nice limit", 0, 20, false, 0, 0},
        {"limit below the current value", 0, 10, false, 0, 0},
        {"limit of 30 (nice -10)", 0, -10, false, -10, -10},
        {"niced start, limit of 15 (nice 5)", 10, 5, false, 5, 5},
        {"already at the top", -20, -20, false, -20, -20},
        {"permitted on paper, refused by the system", 0, -20, true, 0, -20},
    };
    for (const Case& c : cases) {
        priority.nice = c.start;
        priority.lowestPermitted = c.lowestPermitted;
        priority.refuseAll = c.refuseAll;
        priority.asked.clear();
        EXPECT_EQ(stepLoopPriority().stepping, c.predicted) << c.what;
        timeBeginPeriod(1);
        EXPECT_EQ(priority.nice, c.inside) << c.what;
        timeEndPeriod(1);
        EXPECT_EQ(priority.nice, c.start) << c.what;
        if (c.inside == c.start) {   // unchanged means nothing to put back
            EXPECT_LE(priority.asked.size(), 1) << c.what;
        }
    }
}

// A started program inherits the starting thread's priority: around a
// start the thread is at the one the raise found, and raised again after.
TEST_F(TimerPeriodTest, AStartInsideARequestIsAtTheFoundPriority) {
    priority.nice = 2;
    priority.lowestPermitted = -20;
    {
        const NormalPriorityScope outside;
        EXPECT_EQ(priority.nice, 2);
    }
    EXPECT_TRUE(priority.asked.isEmpty()) << "nothing raised, nothing to lower";
    timeBeginPeriod(1);
    {
        const NormalPriorityScope start;
        EXPECT_EQ(priority.nice, 2);
    }
    EXPECT_EQ(priority.nice, -20);
    timeEndPeriod(1);
    EXPECT_EQ(priority.nice, 2);
}

}  // namespace
