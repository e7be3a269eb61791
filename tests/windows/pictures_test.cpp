#include "platform/portio.h"
#include "cutrun/cutspeedslider.h"
#include "tests/windows/operatorpath.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <functional>

// The README's pictures, made only when tools/screenshots.sh asks for them:
// a real airfoil set up as a wing, a delay point picked on it, the cut under
// way on the port library's virtual port, and lptwatch started mid-cut,
// showing live what the cut has put on that port.
namespace {

// The port library itself, as the program uses it, with a hook at one of
// its data writes.
class LibraryPort : public PortIo {
public:
    void PortOut(int16_t port, uint8_t value) override {
        library.PortOut(port, value);
        if (++outs == hookAt && hook) hook();
    }
    void ClrPortBit(int16_t port, uint8_t bit) override { library.ClrPortBit(port, bit); }
    void SetPortBit(int16_t port, uint8_t bit) override { library.SetPortBit(port, bit); }
    void NotPortBit(int16_t port, uint8_t bit) override { library.NotPortBit(port, bit); }
    int16_t GetPortBit(int16_t port, uint8_t bit) override { return library.GetPortBit(port, bit); }
    QString backendName(int16_t base) override { return library.backendName(base); }

    ZephPortIo library;
    int outs = 0;
    int hookAt = -1;
    std::function<void()> hook;
};

// E387, one of the real Selig-format files the profile reader is tested on.
QByteArray realAirfoil() {
    QFile file(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../cutgen/airfoils/selig/e387.dat")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PicturesTest : public OperatorPathTest {
protected:
    // Outlives the windows, which the tear-down unloads (the cut window
    // switches the wire off as it goes).
    LibraryPort port;
};

TEST_F(PicturesTest, RealAirfoilCutDelayPointPickerAndLptwatchFollowing) {
    if (qEnvironmentVariableIsEmpty("WIREBENCH_SCREENSHOTS")) GTEST_SKIP() << "pictures for tools/screenshots.sh";
    setPortIo(&port);
    const QByteArray airfoil = realAirfoil();
    ASSERT_FALSE(airfoil.isEmpty());
    writeProgramFile(QStringLiteral("e387.dat"), airfoil);

    setUpConstantChordWing(QStringLiteral("8"), QStringLiteral("24"), QStringLiteral("9"));

    press(mainMenu()->Command4);
    WingGenerator* gen = wingGenerator();
    dialogs.files = {path(QStringLiteral("e387.dat")), path(QStringLiteral("e387.dat"))};
    press(gen->Command2);
    press(gen->Command3);

    // A delay point picked on the upper surface, towards the trailing edge.
    press(gen->asxToolbar1, 5);
    DelayPointPicker* picker = delayPointPicker();
    ASSERT_TRUE(picker->isFormVisible());
    press(picker->asxToolbar1, 4);
    QTest::mouseClick(picker->OpenPopMenu, Qt::LeftButton, Qt::NoModifier,
                      picker->OpenPopMenu->actionGeometry(picker->SelectDelayPoint).center());
    const DxfEntity& line = picker->DXFReader1->DxfEntities().Item(12);
    const QPointF middle((line.X0 + line.x1) / 2, (line.Y0 + line.y1) / 2);
    QTest::mouseClick(picker->DXFReader1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      picker->DXFReader1->viewportTransform().map(middle).toPoint());
    saveScreenshot(mainWindow(), QStringLiteral("delay-point-picker"));
    dialogs.answers = {Dialogs::Answer::Yes};
    press(picker->asxToolbar1, 7);
    ASSERT_EQ(ms().Delays.DelayPoints, (std::vector<int32_t>{0, 12}));
    dialogs.files = {path(QStringLiteral("e387-wing.ct1"))};
    press(gen->asxToolbar1, 1);
    ASSERT_TRUE(dialogs.messages().isEmpty()) << shownMessages().toStdString();
    press(gen->asxToolbar1, 7);

    press(mainMenu()->Command8);
    WingCutWindow* cut = wingCutWindow();
    ASSERT_TRUE(cut->isFormVisible());
    // The profiles drawn larger: keypad + on the speed slider, three times.
    for (int i = 0; i < 3; ++i) QTest::keyClick(cut->Slider1, Qt::Key_Plus, Qt::KeypadModifier);
    press(cut->asxToolbar1, 3);   // hot wire on
    int ticks = 0;
    for (int count : records(QStringLiteral("cut_cnt.ct2"))) ticks = std::max(ticks, count);
    counter.setStep(1000000);
    bool reached = false;
    port.outs = 0;
    port.hookAt = ticks * 3 / 5;
    port.hook = [&] {
        reached = true;
        saveScreenshot(mainWindow(), QStringLiteral("cutting-wing"));
        // lptwatch, started while the cut holds its step on the port.
        QProcess lptwatch;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WIREBENCH_PICTURE_PORT_DIR"), qEnvironmentVariable("ZEPH_VIRTUAL_DIR"));
        env.insert(QStringLiteral("LPTWATCH_FOLLOWING_PICTURE"), QStringLiteral("1"));
        lptwatch.setProcessEnvironment(env);
        lptwatch.setProcessChannelMode(QProcess::ForwardedChannels);
        lptwatch.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("test_lptwatch_windows")),
                       {QStringLiteral("--gtest_filter=LptWatchPictures.*"), QStringLiteral("--gtest_brief=1")});
        EXPECT_TRUE(lptwatch.waitForFinished(60000));
        EXPECT_EQ(lptwatch.exitCode(), 0);
        press(cut->asxToolbar1, 2);   // Stop
    };
    press(cut->asxToolbar1, 1);   // Begin Cut
    port.hook = nullptr;
    EXPECT_TRUE(reached);
    press(cut->asxToolbar1, 3);   // hot wire off
}

}  // namespace
