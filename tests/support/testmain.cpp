#include "tests/support/fakepriority.h"
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>

// Every test program runs with a real QApplication on the offscreen
// platform, so windows can be created, shown and given key and mouse input.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The virtual port lives in a folder of the test run's own, so tests
    // never meet a port another program left behind; and it is always the
    // virtual port, never real hardware.
    // (The README's picture of lptwatch following a cut shares the cut's.)
    QTemporaryDir portDir;
    const char* shared = std::getenv("WIREBENCH_PICTURE_PORT_DIR");
    setenv("ZEPH_VIRTUAL_DIR", shared && *shared ? shared : portDir.path().toLocal8Bit().constData(), 1);
    setenv("ZEPH_BACKEND", "virtual", 1);
    // Windows ask for the step loops' priority when they activate; a test
    // run must never renice itself.
    FakePriority priority;
    setProcessPriority(&priority);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
