#include "lptwatch/parportini.h"
#include "tests/lptwatch/lptfixture.h"
#include "tests/windows/screenshot.h"
#include <QTest>

// lptwatch as the README shows it: started by wirebench's picture test in
// the middle of a cut, on the same virtual port, showing what the cut has
// put on its lines. Runs only when that test starts it.
namespace {

class LptWatchPictures : public LptWatchTest {
protected:
    // The port's registers are the cut's: they are not cleared.
    void SetUp() override {
        ASSERT_TRUE(iniDir.isValid());
        ParportIni::setFolder(iniDir.path());
        setLptPlatform(&platform);
    }
};

TEST_F(LptWatchPictures, FollowingWirebench) {
    if (qEnvironmentVariableIsEmpty("LPTWATCH_FOLLOWING_PICTURE"))
        GTEST_SKIP() << "started by wirebench's picture test";
    writeIni(QStringLiteral("[misc]\nPort=888\n"));   // 378h, the port wirebench drives
    createWindows();
    monitor->show();
    // A few samples, so every register shows what the port holds.
    QTest::qWait(600);
    saveScreenshot(monitor.get(), QStringLiteral("lptwatch"));
}

}  // namespace
