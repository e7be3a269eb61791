#include "tracecheck.h"
#include <gtest/gtest.h>

namespace {

// One trace line as QEMU logs it with time stamps.
std::string w(double seconds, unsigned addr, unsigned value) {
    char line[96];
    std::snprintf(line, sizeof line, "42@%.6f:parallel_ioport_write write [SW] addr 0x%02x val 0x%02x\n",
                  seconds, addr, value);
    return line;
}

// Boot: the kernel leaves data 00h and control 0Ch; then step 1.
std::string booted() { return w(1.0, 2, 0x0C) + w(1.0, 0, 0x00) + w(2.0, 7, 1); }
std::string end() { return w(9.0, 7, 0xFF); }

TEST(TraceCheck, AJogChangesOnlyItsLinesAndAnEditOnlyItsRegister) {
    const std::string console =
        "STEP 1 wirebench jogs X1\nASK 1 data jog 02 AA\nSTEP 2 lptwatch edits control\nASK 2 control =08\n"
        "ASK 2 data ^01\n";
    // The pattern with the step line high and low; then 08h and a pin click.
    const std::string good = booted() + w(2.1, 0, 0x02) + w(2.2, 0, 0x00) + w(2.3, 0, 0x02) + w(3.0, 7, 2) +
                             w(3.1, 2, 0x08) + w(3.2, 0, 0x03) + end();
    const TraceReport ok = checkPortTrace(good, console);
    EXPECT_TRUE(ok.faults.empty()) << describeTraceReport(ok);
    EXPECT_EQ(ok.stepsSeen, 2);

    // Direction lines the pattern does not have, and control written in the jog.
    const std::string bad = booted() + w(2.1, 0, 0x07) + w(2.2, 2, 0x00) + end();
    const TraceReport caught = checkPortTrace(bad, console);
    ASSERT_EQ(caught.faults.size(), 2u) << describeTraceReport(caught);
    EXPECT_NE(caught.faults[0].find("data 00h -> 07h"), std::string::npos);
    EXPECT_NE(caught.faults[1].find("control 0Ch -> 00h"), std::string::npos);
    EXPECT_NE(caught.faults[1].find("wirebench jogs X1"), std::string::npos);
}

TEST(TraceCheck, TheKernelsFirstClaimWriteBackIsMeasuredAndMustBePutBackWhereOursWroteTheLines) {
    const std::string console = "STEP 1 lptwatch sets 08h\nASK 1 control =08\nSTEP 2 wirebench starts\n"
                                "RESTORE 2\n";
    const std::string putBack = booted() + w(2.1, 2, 0x08) + w(3.0, 7, 2) + w(3.5, 2, 0x0C) +
                                w(3.5025, 2, 0x08) + end();
    const TraceReport ok = checkPortTrace(putBack, console);
    EXPECT_TRUE(ok.faults.empty()) << describeTraceReport(ok);
    ASSERT_EQ(ok.writeBacks.size(), 1u);
    EXPECT_EQ(ok.writeBacks[0].step, 2);
    EXPECT_EQ(ok.writeBacks[0].before, 0x08u);
    EXPECT_NEAR(ok.writeBacks[0].milliseconds, 2.5, 0.01);
    EXPECT_NE(describeTraceReport(ok).find("control 08h -> 0Ch -> 08h (put back) after 2.500 ms"), std::string::npos);

    const TraceReport kept = checkPortTrace(booted() + w(2.1, 2, 0x08) + w(3.0, 7, 2) + w(3.5, 2, 0x0C) + end(),
                                            console);
    ASSERT_EQ(kept.faults.size(), 1u);
    EXPECT_NE(kept.faults[0].find("left the control lines at 0Ch"), std::string::npos);

    // Put back with a value nobody wrote.
    const TraceReport stale = checkPortTrace(
        booted() + w(2.1, 2, 0x08) + w(3.0, 7, 2) + w(3.5, 2, 0x0C) + w(3.6, 2, 0x00) + end(), console);
    EXPECT_EQ(stale.faults.size(), 2u) << describeTraceReport(stale);
}

TEST(TraceCheck, EveryControlChangeIsListedWithHowLongItLastedAndAQuietStepWritesNothing) {
    const std::string console = "STEP 1 lptwatch sets 08h\nASK 1 control =08\nSTEP 2 no driver\nQUIET 2\n";
    const TraceReport ok =
        checkPortTrace(booted() + w(2.1, 2, 0x08) + w(2.4, 2, 0x0C) + w(2.4015, 2, 0x08) + w(3.0, 7, 2) + end(),
                       console);
    EXPECT_TRUE(ok.faults.empty()) << describeTraceReport(ok);
    ASSERT_EQ(ok.controlChanges.size(), 3u);
    EXPECT_EQ(ok.controlChanges[0].from, 0x0Cu);
    EXPECT_EQ(ok.controlChanges[0].to, 0x08u);
    EXPECT_NEAR(ok.controlChanges[1].milliseconds, 1.5, 0.01);
    EXPECT_NE(describeTraceReport(ok).find("CONTROL step 1 (lptwatch sets 08h): 08h -> 0Ch for 1.500 ms"),
              std::string::npos);
    EXPECT_NEAR(ok.controlChanges[2].milliseconds, 6598.5, 0.01);   // until the end mark

    // In a quiet step even a write of the level the lines have is a fault.
    const TraceReport caught = checkPortTrace(booted() + w(2.1, 2, 0x08) + w(3.0, 7, 2) + w(3.1, 2, 0x08) + end(),
                                              console);
    ASSERT_EQ(caught.faults.size(), 1u) << describeTraceReport(caught);
    EXPECT_NE(caught.faults[0].find("control written (08h) in a step that writes nothing"), std::string::npos);
}

TEST(TraceCheck, AMissingEndMarkOrAStrayRegisterIsAFault) {
    EXPECT_EQ(checkPortTrace(booted(), "").faults.size(), 1u);
    EXPECT_EQ(checkPortTrace(booted() + w(2.1, 3, 0x01) + end(), "").faults.size(), 1u);
    // Before the first mark (boot, the kernel's probing) nothing is checked.
    EXPECT_TRUE(checkPortTrace(w(0.5, 3, 0x55) + booted() + end(), "").faults.empty());
}

}  // namespace
