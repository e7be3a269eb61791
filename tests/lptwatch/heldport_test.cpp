#include "lptwatch/clickpanel.h"
#include "lptwatch/colordrop.h"
#include "lptwatch/pinshape.h"
#include "lptwatch/portaccess.h"
#include "tests/lptwatch/lptfixture.h"
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>

// lptwatch beside a program that holds the real port: what it can see is
// shown, what it cannot is shown as unknown, and the line under the picture
// names the holder.
namespace {

QStringList row(MonitorWindow& monitor, int k) {
    return {monitor.DecPanel[k]->text(), monitor.HexPanel[k]->text(), monitor.BinPanel[k]->text()};
}

} // namespace

class HeldPortTest : public LptWatchTest {
protected:
    void SetUp() override {
        LptWatchTest::SetUp();
        real = std::make_unique<WatchedRealPort>(0x378);
        setPortBackendResolver([this](uint16_t base) -> PortBackend* { return base == 0x378 ? real.get() : nullptr; });
        InitPortAccess();
        monitor = std::make_unique<MonitorWindow>();
        bitSetter = std::make_unique<BitSetter>();
        ASSERT_EQ(monitor->basePort(), 0x378);
    }
    void TearDown() override {
        LptWatchTest::TearDown();
        real.reset();
    }
    // The operator's "Bit setter..." on a register row's popup menu.
    void openBitSetter(int k) {
        rightClick(monitor->DecPanel[k]);
        monitor->PopupMenu2->actions().first()->trigger();
    }
    bool lineFits() const {
        const QLabel* line = monitor->PortState;
        return !line->isHidden() && monitor->rect().contains(line->geometry()) &&
               line->heightForWidth(line->width()) <= line->height();
    }
    std::unique_ptr<WatchedRealPort> real;
};

TEST_F(HeldPortTest, StatusNobodyReadIsShownUnknownInTheRowThePinsAndTheBitSetter) {
    setReg(0x378, 0, 0x05);
    setReg(0x378, 1, 0xD8);
    setReg(0x378, 2, 0x0C);
    // wirebench jogs: it wrote data and control, and read no status.
    real->heldBy = {PortHolder::Kind::Mirrored, "wirebench", 812};
    real->knownWhileHeld = 0x05;
    monitor->SamplePorts();
    EXPECT_EQ(row(*monitor, 0), QStringList({"5", "05", "00000101"}));
    EXPECT_EQ(row(*monitor, 1), QStringList({"??", "??", "????????"}));
    EXPECT_EQ(row(*monitor, 2), QStringList({"12", "0C", "00001100"}));
    for (const char* input : {"Err", "SlctOut", "PaperOut", "ACK", "Busy"})
        EXPECT_TRUE(monitor->pin(QLatin1String(input))->isUnknown()) << input;
    EXPECT_EQ(monitor->pin(QStringLiteral("Init"))->brushColor(), monitor->highColor());
    EXPECT_EQ(monitor->pin(QStringLiteral("D0"))->brushColor(), monitor->highColor());

    openBitSetter(1);
    ASSERT_EQ(platform.modals.size(), 1);
    bitSetter->show();   // as its modal loop shows it
    EXPECT_EQ(texts(bitSetter->State), QStringList(8, QStringLiteral("?")));
    EXPECT_EQ(texts(bitSetter->PinState),
              QStringList({"N/A", "N/A", "N/A", "??", "??", "??", "??", "??"}));

    // Once wirebench reads the status lines, they are shown as read.
    real->knownWhileHeld = 0x07;
    monitor->SamplePorts();
    EXPECT_EQ(row(*monitor, 1), QStringList({"216", "D8", "11011000"}));
    EXPECT_EQ(monitor->pin(QStringLiteral("Err"))->brushColor(), monitor->highColor());
    EXPECT_EQ(texts(bitSetter->State), QStringList({"0", "0", "0", "1", "1", "0", "1", "1"}));
}

TEST_F(HeldPortTest, AHolderWhoseWritesCannotBeSeenShowsNoValueAsLive) {
    setReg(0x378, 0, 0x5A);   // what a watcher wrote before and quit
    monitor->SamplePorts();
    ASSERT_EQ(row(*monitor, 0), QStringList({"90", "5A", "01011010"}));

    // root's wirebench, whose mirror this operator cannot see, takes it.
    real->heldBy = {PortHolder::Kind::Unseen, "", 0};
    real->knownWhileHeld = 0;
    monitor->SamplePorts();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(row(*monitor, k), QStringList({"??", "??", "????????"})) << k;
    EXPECT_TRUE(monitor->pin(QStringLiteral("D1"))->isUnknown());
    EXPECT_EQ(monitor->PortState->text(), "Held by another program: its writes unseen");
    EXPECT_EQ(monitor->PortState->toolTip(),
              "Port 378 is held by another program, whose writes LptWatch cannot see: its values "
              "show as ??, and LptWatch writes nothing.");
    EXPECT_TRUE(lineFits());

    // It ends: the live values come back and the line goes.
    real->heldBy = {};
    monitor->SamplePorts();
    EXPECT_EQ(row(*monitor, 0), QStringList({"90", "5A", "01011010"}));
    EXPECT_TRUE(monitor->PortState->isHidden());
    EXPECT_EQ(monitor->size(), QSize(193, MonitorWindow::WindowHeight));
}

TEST_F(HeldPortTest, TheHeldLineIsMadeFromTheHolderItself) {
    struct Case {
        PortHolder holder;
        const char* line;
        const char* hintStart;
    };
    const Case cases[] = {
        {{PortHolder::Kind::Mirrored, "wirebench", 812}, "Held by wirebench: view only",
         "Port 378 is held by wirebench (process 812): LptWatch shows what it writes"},
        {{PortHolder::Kind::KernelDriver, "lp", 0}, "Held by driver lp: its writes unseen",
         "Port 378 is held by the kernel's printer driver lp, whose writes"},
        {{PortHolder::Kind::Unseen, "cupsd", 40}, "Held by cupsd: its writes unseen",
         "Port 378 is held by cupsd (process 40), whose writes"},
    };
    for (const Case& c : cases) {
        real->heldBy = c.holder;
        monitor->SamplePorts();
        EXPECT_EQ(monitor->PortState->text(), QLatin1String(c.line));
        EXPECT_TRUE(monitor->PortState->toolTip().startsWith(QLatin1String(c.hintStart)))
            << monitor->PortState->toolTip().toStdString();
        EXPECT_TRUE(lineFits()) << c.line;
    }
}

TEST_F(HeldPortTest, ASampleLooksAtThePortOnceForAllThreeRegisters) {
    // On a free real port every look is a claim, and every claim a write of
    // the control register by the kernel.
    real->reads = real->snapshots = 0;
    monitor->SamplePorts();
    EXPECT_EQ(real->snapshots, 1);
    EXPECT_EQ(real->reads, 0);
    monitor->Port1LabelClick();   // the one port: no change, nothing read
    monitor->IdleSample();
    EXPECT_EQ(real->snapshots, 2);
    EXPECT_EQ(real->reads, 0);
}

// On a machine without a parallel port every simulated port answers: the one
// a program drives comes first, else 378, never 3BC where nobody writes.
TEST_F(LptWatchTest, SimulatedPortsListThePortAProgramHasOpenFirst) {
    QTemporaryDir ports;
    ASSERT_TRUE(ports.isValid());
    const std::string oldDir = std::getenv("ZEPH_VIRTUAL_DIR") ? std::getenv("ZEPH_VIRTUAL_DIR") : "";
    setenv("ZEPH_VIRTUAL_DIR", ports.path().toLocal8Bit().constData(), 1);
    std::map<uint16_t, std::unique_ptr<PortBackend>> watched;
    setPortBackendResolver([&watched](uint16_t base) -> PortBackend* {
        return (watched[base] = openVirtualPort(base)).get();
    });
    InitPortAccess();
    monitor = std::make_unique<MonitorWindow>();
    EXPECT_EQ(monitor->basePort(), 0x378);
    EXPECT_EQ(monitor->port(1), 0x3BC);
    EXPECT_EQ(monitor->port(2), 0x278);
    monitor.reset();

    {
        // wirebench set up for 278 has made its first port call.
        auto wirebench = openPortBackend(0x278, "virtual", PortRole::Holder);
        ASSERT_TRUE(wirebench);
        writeIni(QString());   // a new user: no port remembered
        setPortBackendResolver([&watched](uint16_t base) -> PortBackend* {
            return (watched[base] = openVirtualPort(base)).get();
        });
        InitPortAccess();
        monitor = std::make_unique<MonitorWindow>();
        EXPECT_EQ(monitor->basePort(), 0x278);
        EXPECT_EQ(monitor->PortState->text(), "Port 278 is simulated (virtual)");
        monitor.reset();
    }
    setPortBackendResolver({});
    setenv("ZEPH_VIRTUAL_DIR", oldDir.c_str(), 1);
}

TEST_F(HeldPortTest, AnUnknownPinLooksLikeNoColourTheOperatorCanChoose) {
    // What the operator sees inside a pin's circle, whatever lies around it.
    const auto inside = [](PinShape* pin) {
        const QImage image = pin->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return image.copy(image.width() / 2 - 2, image.height() / 2 - 2, 5, 5);
    };
    setReg(0x378, 1, 0xD8);
    real->heldBy = {PortHolder::Kind::Mirrored, "wirebench", 812};
    real->knownWhileHeld = 0x05;   // status: nobody read it
    monitor->SamplePorts();
    PinShape* err = monitor->pin(QStringLiteral("Err"));
    ASSERT_TRUE(err->isUnknown());
    const QImage unknown = inside(err);
    // Gray and Dark Gray are 808080h, the grey unknown pins once had.
    for (int i = 0; i < ColorDrop::ColorCount(); ++i) {
        PinShape coloured(QStringLiteral("probe"), 0, 0, err->width(), nullptr);
        coloured.setBrushColor(ColorDrop::ColorValue(i));
        EXPECT_NE(inside(&coloured), unknown) << ColorDrop::ColorName(i).toStdString();
    }
    // Known again: the pin's level in the chosen colour, no pattern left.
    real->knownWhileHeld = 0x07;
    monitor->SamplePorts();
    EXPECT_FALSE(err->isUnknown());
    PinShape level(QStringLiteral("probe"), 0, 0, err->width(), nullptr);
    level.setBrushColor(err->brushColor());
    EXPECT_EQ(inside(err), inside(&level));
}

TEST_F(HeldPortTest, ALookThatCouldNotBeMadeKeepsWhatTheWindowKnewAndNeverBeeps) {
    setReg(0x378, 0, 0x12);
    setReg(0x378, 2, 0x0C);
    monitor->Panel5Click();   // every row beeps on a change
    monitor->SamplePorts();
    ASSERT_EQ(row(*monitor, 0), QStringList({"18", "12", "00010010"}));
    platform.beeps = 0;

    // Another window of ours has the record's lock at each of these looks.
    real->lookable = false;
    real->problem = "the port's record /dev/shm/wirebench-mirror-378 stays locked by lptwatch (process 77)";
    for (int look = 0; look < 5; ++look)
        monitor->SamplePorts();
    EXPECT_EQ(row(*monitor, 0), QStringList({"18", "12", "00010010"}));
    EXPECT_EQ(row(*monitor, 2), QStringList({"12", "0C", "00001100"}));
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_EQ(monitor->PortState->text(), "Port 378 not seen now: values kept");
    EXPECT_EQ(monitor->PortState->toolTip(),
              "The port's record /dev/shm/wirebench-mirror-378 stays locked by lptwatch (process 77).");
    EXPECT_TRUE(lineFits());

    // Unknown for a while (a holder whose writes are unseen) and back with
    // the same values: shown as they are, but nothing changed to beep for.
    real->lookable = true;
    real->problem.clear();
    real->heldBy = {PortHolder::Kind::Unseen, "", 0};
    real->knownWhileHeld = 0;
    monitor->SamplePorts();
    EXPECT_EQ(row(*monitor, 0), QStringList({"??", "??", "????????"}));
    real->heldBy = {};
    monitor->SamplePorts();
    EXPECT_EQ(row(*monitor, 0), QStringList({"18", "12", "00010010"}));
    EXPECT_EQ(platform.beeps, 0);
    // A value that differs from the one remembered beeps, once.
    setReg(0x378, 0, 0x13);
    monitor->SamplePorts();
    EXPECT_EQ(platform.beeps, 1);
}
