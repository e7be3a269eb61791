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
    EXPECT_EQ(measureStepLoopPriority().normal, 3);
    EXPECT_EQ(measureStepLoopPriority().stepping, -20);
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
        int inside;   // what a request reaches, and what a look measures beforehand
        bool permitted;
    };
    const Case cases[] = {
        {"ordinary user, no nice limit", 0, 20, false, 0, false},
        {"limit below the current value", 0, 10, false, 0, false},
        {"limit of 30 (nice -10)", 0, -10, false, -10, true},
        {"niced start, limit of 15 (nice 5)", 10, 5, false, 5, true},
        {"already at the top", -20, -20, false, -20, false},
        {"permitted on paper, refused by the system", 0, -20, true, 0, true},
    };
    for (const Case& c : cases) {
        priority.nice = c.start;
        priority.lowestPermitted = c.lowestPermitted;
        priority.refuseAll = c.refuseAll;
        priority.asked.clear();
        const StepLoopPriority looked = measureStepLoopPriority();
        EXPECT_EQ(looked.normal, c.start) << c.what;
        EXPECT_EQ(looked.stepping, c.inside) << c.what;
        EXPECT_EQ(looked.permitted, c.permitted) << c.what;
        EXPECT_EQ(priority.nice, c.start) << c.what << ": looking puts back what it found";
        priority.asked.clear();
        timeBeginPeriod(1);
        EXPECT_EQ(priority.nice, c.inside) << c.what;
        const StepLoopPriority inside = measureStepLoopPriority();
        EXPECT_EQ(inside.stepping, c.inside) << c.what;
        EXPECT_EQ(inside.normal, c.start) << c.what;
        timeEndPeriod(1);
        EXPECT_EQ(priority.nice, c.start) << c.what;
        if (c.inside == c.start) {   // unchanged means nothing to put back
            EXPECT_LE(priority.asked.size(), 1) << c.what;
        }
    }
}

// The release puts back the threads that began during the raise, and only
// those: one begun before it keeps its priority even where that is the
// raised value, and one that set a priority of its own since keeps that.
TEST_F(TimerPeriodTest, TheReleasePutsBackExactlyTheThreadsBegunDuringTheRaise) {
    priority.nice = 4;
    priority.lowestPermitted = -20;
    const int highBefore = priority.startThread();
    priority.threads[highBefore] = -20;   // raised by a library of its own accord
    const int plainBefore = priority.startThread();
    timeBeginPeriod(1);
    const int pooled = priority.startThread();
    const int ownChoice = priority.startThread();
    priority.threads[ownChoice] = 7;
    {
        const NormalPriorityScope start;
        priority.startThread();   // begun at the found value: nothing to put back
    }
    timeEndPeriod(1);
    EXPECT_EQ(priority.nice, 4);
    EXPECT_EQ(priority.threads[highBefore], -20);
    EXPECT_EQ(priority.threads[plainBefore], 4);
    EXPECT_EQ(priority.threads[pooled], 4);
    EXPECT_EQ(priority.threads[ownChoice], 7);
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
