/*
 * Tests how lptwatch reaches the standard parallel ports: when access counts as ready, how
 * addresses are granted and what unreachable ones read, and the order in which the monitor finds
 * ports. It also covers how the operator steps between ports or picks one from the menu, the port
 * remembered in parport.ini, and the status line for simulated or held ports. The last tests cover
 * the start-up message when no backend opens. Each test sets `absent` or installs its own resolver
 * before port access is initialised, because lookups go through that resolver.
 */
#include "lptwatch/clickpanel.h"
#include "lptwatch/portaccess.h"
#include "platform/portbackend/portbackend.h"
#include "tests/lptwatch/lptfixture.h"
#include "tests/support/doubles.h"
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <cstdlib>

namespace {

// A write observer that only counts calls; the context points at the test's int counter.
void countWrite(uint16_t, unsigned, uint8_t, void* context) { ++*static_cast<int*>(context); }

// Separators become "-" so that a menu's whole layout can be compared as one list.
QStringList portItems(QMenu* menu) {
    QStringList items;
    for (QAction* action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return items;
}

} // namespace

TEST_F(LptWatchTest, PortAccessIsReadyWhenAnyStandardPortCanBeReached) {
    // Only 0x3BC answers, and that is enough for readiness; once all three bases are absent,
    // access is not ready.
    absent = {0x378, 0x278};
    initPorts();
    EXPECT_TRUE(PortIoReady());
    absent = {0x378, 0x278, 0x3BC};
    initPorts();
    EXPECT_FALSE(PortIoReady());
}

TEST_F(LptWatchTest, AddressesAreGrantedOnceAndUnreachableOnesReadAsAnEmptyBus) {
    absent = {0x278};
    initPorts();
    EXPECT_FALSE(IsPortGranted(0x37A));
    // The first write grants 0x37A, the control register (offset 2) of the port at 0x378, and the
    // value arrives there.
    WritePortByte(0x37A, 0x05);
    EXPECT_TRUE(IsPortGranted(0x37A));
    EXPECT_EQ(ReadPortByte(0x37A), 0x05);
    EXPECT_EQ(reg(0x378, 2), 0x05);
    // No port at 0x278, and 0x37B belongs to no register of a port.
    EXPECT_EQ(ReadPortByte(0x278), 0xFF);
    EXPECT_EQ(ReadPortByte(0x37B), 0xFF);
    // An address with no port behind it also counts as granted once it has been read.
    EXPECT_TRUE(IsPortGranted(0x278));
}

TEST_F(LptWatchTest, FindPortCountsAnsweringPortsIn3BC378278Order) {
    createWindows();
    // With all three bases present, numbering starts at 0x3BC, and asking past the last port found
    // returns 0.
    EXPECT_EQ(monitor->FindPort(1), 0x3BC);
    EXPECT_EQ(monitor->FindPort(2), 0x378);
    EXPECT_EQ(monitor->FindPort(3), 0x278);
    EXPECT_EQ(monitor->FindPort(4), 0);
    destroyWindows();

    // Without 0x3BC the list moves up: entry 0 is 0x378, entry 2 is empty, and the port menu lists
    // only the two bases found, after its Bit setter item and a separator.
    absent = {0x3BC};
    createWindows();
    EXPECT_EQ(monitor->FindPort(1), 0x378);
    EXPECT_EQ(monitor->FindPort(2), 0x278);
    EXPECT_EQ(monitor->FindPort(3), 0);
    EXPECT_EQ(monitor->port(0), 0x378);
    EXPECT_EQ(monitor->port(2), 0);
    EXPECT_EQ(monitor->basePort(), 0x378);
    EXPECT_EQ(portItems(monitor->PopupMenu3),
              QStringList({"&Bit setter...", "-", "378", "278"}));
}

TEST_F(LptWatchTest, PortDetectionNeverWritesToThePort) {
    int writes = 0;
    // Writes are counted only while the windows are created, so detection and start-up must only
    // read; the first port found, 0x3BC, is still chosen.
    setVirtualWriteObserver(countWrite, &writes);
    createWindows();
    setVirtualWriteObserver(nullptr, nullptr);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(monitor->basePort(), 0x3BC);
}

TEST_F(LptWatchTest, AddressClicksStepThroughFoundPortsAndWrapAtTheFirstEmptyEntry) {
    absent = {0x278};
    createWindows();
    EXPECT_EQ(monitor->port(0), 0x3BC);
    EXPECT_EQ(monitor->port(1), 0x378);
    EXPECT_EQ(monitor->port(2), 0);
    // With 0x278 absent the table holds 0x3BC, 0x378, 0. The first click moves to index 1 and
    // labels the control row 37A; the second click meets the empty entry and wraps to index 0.
    monitor->Port1LabelClick();
    EXPECT_EQ(monitor->portIndex(), 1);
    EXPECT_EQ(monitor->basePort(), 0x378);
    EXPECT_EQ(monitor->PortLabel[2]->text(), "37A");
    monitor->Port1LabelClick();
    EXPECT_EQ(monitor->portIndex(), 0);
    EXPECT_EQ(monitor->basePort(), 0x3BC);
    EXPECT_EQ(monitor->PortLabel[0]->text(), "3BC");
}

TEST_F(LptWatchTest, PortMenuChoosesAPortWithoutMovingTheIndex) {
    createWindows();
    // The menu's last item is the last port found, 0x278. Choosing it changes the base but leaves
    // the index at 0, so the next label click steps to index 1, 0x378.
    QAction* item278 = monitor->PopupMenu3->actions().last();
    ASSERT_EQ(item278->text(), "278");
    monitor->PortMenuItemClick(item278);
    EXPECT_EQ(monitor->basePort(), 0x278);
    EXPECT_EQ(monitor->portIndex(), 0);
    monitor->Port1LabelClick();
    EXPECT_EQ(monitor->basePort(), 0x378);
}

TEST_F(LptWatchTest, RememberedPortIsChosenWhenFoundAndIgnoredOtherwise) {
    // Port=888 is 0x378 in decimal, found at index 1; once 0x378 is absent, the remembered value
    // is ignored and index 0, 0x3BC, is used.
    writeIni("[misc]\nPort=888\n");
    createWindows();
    EXPECT_EQ(monitor->portIndex(), 1);
    EXPECT_EQ(monitor->basePort(), 0x378);
    destroyWindows();

    writeIni("[misc]\nPort=888\n");
    absent = {0x378};
    createWindows();
    EXPECT_EQ(monitor->portIndex(), 0);
    EXPECT_EQ(monitor->basePort(), 0x3BC);
}

TEST_F(LptWatchTest, WithNoPortAnsweringTheWindowShowsNoAddressAndWritesNothing) {
    absent = {0x378, 0x278, 0x3BC};
    createWindows();
    EXPECT_EQ(monitor->basePort(), 0);
    EXPECT_EQ(monitor->PortLabel[0]->text(), "---");
    EXPECT_EQ(monitor->DecPanel[0]->text(), "");
    // With no base at all, the popup, Set all and the address click leave the base at 0 and cause
    // no beep.
    rightClick(monitor->DecPanel[0]);
    monitor->SetAll1Click();
    monitor->Port1LabelClick();
    EXPECT_EQ(monitor->basePort(), 0);
    EXPECT_EQ(platform.beeps, 0);
}

TEST_F(LptWatchTest, MainPageSaysWhenThePortIsSimulatedOrHeldAndGrowsForThatLineAlone) {
    createWindows();   // the test's ports are virtual ones
    ASSERT_EQ(monitor->basePort(), 0x3BC);
    EXPECT_EQ(monitor->PortState->text(), "Port 3BC is simulated (virtual)");
    EXPECT_FALSE(monitor->PortState->isHidden());
    // The line about the simulated port makes the window 122 high, against 108 without it.
    EXPECT_EQ(monitor->size(), QSize(193, 122));
    EXPECT_TRUE(monitor->rect().contains(monitor->PortState->geometry()));
    destroyWindows();

    WatchedRealPort real(0x378);
    // Only 0x378 resolves, to the ppdev double, so it is treated as a real port and the state line
    // stays hidden.
    setPortBackendResolver([&real](uint16_t base) -> PortBackend* { return base == 0x378 ? &real : nullptr; });
    InitPortAccess();
    monitor = std::make_unique<MonitorWindow>();
    EXPECT_EQ(monitor->basePort(), 0x378);
    EXPECT_TRUE(monitor->PortState->isHidden());
    EXPECT_EQ(monitor->size(), QSize(193, 108));

    // wirebench takes the port: the next sample says so, and the operator's
    // edits no longer reach it.
    real.heldBy = {PortHolder::Kind::Mirrored, "wirebench", 812};
    // Reads still pass while held, because knownWhileHeld keeps its default of all three
    // registers, so 0x11 shows as 17. Set all is dropped by the double, so the register stays
    // 0x11.
    setReg(0x378, 0, 0x11);
    monitor->SamplePorts();
    EXPECT_EQ(monitor->PortState->text(), "Held by wirebench: view only");
    // Both texts the line can show must fit its width without clipping.
    for (const QString& text : {QStringLiteral("Held by wirebench: view only"),
                                QStringLiteral("Port 3BC is simulated (virtual)")})
        EXPECT_LE(monitor->PortState->fontMetrics().horizontalAdvance(text), monitor->PortState->width()) << text.toStdString();
    EXPECT_TRUE(monitor->PortState->toolTip().contains("Port 378 is held by wirebench (process 812)"));
    EXPECT_EQ(monitor->size(), QSize(193, 122));
    EXPECT_EQ(monitor->DecPanel[0]->text(), "17");
    rightClick(monitor->DecPanel[0]);
    monitor->SetAll1Click();
    EXPECT_EQ(reg(0x378, 0), 0x11);

    // wirebench ends: the line goes and the window is its usual size again.
    real.heldBy = {};
    // Clearing the holder hides the line and shrinks the window back to 108.
    monitor->SamplePorts();
    EXPECT_TRUE(monitor->PortState->isHidden());
    EXPECT_EQ(monitor->size(), QSize(193, 108));
}

TEST_F(LptWatchTest, StartupMessageGivesTheReasonAndBothWaysToChooseTheSimulatedPort) {
    bool ready = false;
    QString text;
    {
        // Inside the scope a misspelled backend name is chosen and the fixture's resolver is
        // cleared, so InitPortAccess uses the normal backend choice and fails; the message is
        // built from the reason it reports.
        BackendChoiceScope scope;
        scope.choose("ppdve");
        setPortBackendResolver({});
        InitPortAccess();
        ready = PortIoReady();
        text = StartupProblemText(QString::fromStdString(PortAccessProblem()));
    }
    setPortBackendResolver({});

    // The message names the bad value and the accepted ones, then adds both ways to select the
    // virtual port.
    EXPECT_FALSE(ready);
    EXPECT_EQ(text, "Unable to open a parallel port: the port backend \"ppdve\" set in ZEPH_BACKEND or "
                    "zeph.conf is unknown. Use auto, ppdev, direct or virtual. To watch a simulated "
                    "port instead, set backend=virtual in zeph.conf beside lptwatch, or "
                    "ZEPH_BACKEND=virtual in the environment (ZEPH_BACKEND overrides zeph.conf).");
}

TEST_F(LptWatchTest, AReasonThatOffersTheSimulatedPortIsNotToldItAgain) {
    // This machine's kernel lists no parallel port (tests touch no real
    // hardware), and that reason already names backend=virtual.
    std::string why;
    // The ppdev open fails here and fills `why`; that reason already names backend=virtual, so the
    // message only wraps it in the standard sentence and does not add the hint again.
    ASSERT_EQ(openPpdevPort(0x378, PortRole::Watcher, &why), nullptr);
    const QString text = StartupProblemText(QString::fromStdString(why));
    EXPECT_EQ(text.count(QStringLiteral("backend=virtual")), 1) << text.toStdString();
    EXPECT_EQ(text, QStringLiteral("Unable to open a parallel port: %1.").arg(QString::fromStdString(why)));
}
