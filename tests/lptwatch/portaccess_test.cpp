#include "lptwatch/clickpanel.h"
#include "lptwatch/portaccess.h"
#include "platform/portbackend/portbackend.h"
#include "tests/lptwatch/lptfixture.h"
#include <QAction>
#include <QMenu>

namespace {

void countWrite(uint16_t, unsigned, uint8_t, void* context) { ++*static_cast<int*>(context); }

QStringList portItems(QMenu* menu) {
    QStringList items;
    for (QAction* action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return items;
}

} // namespace

TEST_F(LptWatchTest, PortAccessIsReadyWhenAnyStandardPortCanBeReached) {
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
    WritePortByte(0x37A, 0x05);
    EXPECT_TRUE(IsPortGranted(0x37A));
    EXPECT_EQ(ReadPortByte(0x37A), 0x05);
    EXPECT_EQ(reg(0x378, 2), 0x05);
    // No port at 0x278, and 0x37B belongs to no register of a port.
    EXPECT_EQ(ReadPortByte(0x278), 0xFF);
    EXPECT_EQ(ReadPortByte(0x37B), 0xFF);
    EXPECT_TRUE(IsPortGranted(0x278));
}

TEST_F(LptWatchTest, FindPortCountsAnsweringPortsIn3BC378278Order) {
    createWindows();
    EXPECT_EQ(form1->FindPort(1), 0x3BC);
    EXPECT_EQ(form1->FindPort(2), 0x378);
    EXPECT_EQ(form1->FindPort(3), 0x278);
    EXPECT_EQ(form1->FindPort(4), 0);
    destroyWindows();

    absent = {0x3BC};
    createWindows();
    EXPECT_EQ(form1->FindPort(1), 0x378);
    EXPECT_EQ(form1->FindPort(2), 0x278);
    EXPECT_EQ(form1->FindPort(3), 0);
    EXPECT_EQ(form1->Ports[0], 0x378);
    EXPECT_EQ(form1->Ports[2], 0);
    EXPECT_EQ(form1->BasePort, 0x378);
    EXPECT_EQ(portItems(form1->PopupMenu3),
              QStringList({"&Bit setter...", "-", "378", "278"}));
}

TEST_F(LptWatchTest, PortDetectionNeverWritesToThePort) {
    int writes = 0;
    setVirtualWriteObserver(countWrite, &writes);
    createWindows();
    setVirtualWriteObserver(nullptr, nullptr);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(form1->BasePort, 0x3BC);
}

TEST_F(LptWatchTest, AddressClicksStepThroughFoundPortsAndWrapAtTheFirstEmptyEntry) {
    absent = {0x278};
    createWindows();
    EXPECT_EQ(form1->Ports[0], 0x3BC);
    EXPECT_EQ(form1->Ports[1], 0x378);
    EXPECT_EQ(form1->Ports[2], 0);
    form1->Port1LabelClick();
    EXPECT_EQ(form1->PortIndex, 1);
    EXPECT_EQ(form1->BasePort, 0x378);
    EXPECT_EQ(form1->PortLabel[2]->text(), "37A");
    form1->Port1LabelClick();
    EXPECT_EQ(form1->PortIndex, 0);
    EXPECT_EQ(form1->BasePort, 0x3BC);
    EXPECT_EQ(form1->PortLabel[0]->text(), "3BC");
}

TEST_F(LptWatchTest, PortMenuChoosesAPortWithoutMovingTheIndex) {
    createWindows();
    QAction* item278 = form1->PopupMenu3->actions().last();
    ASSERT_EQ(item278->text(), "278");
    form1->PortMenuItemClick(item278);
    EXPECT_EQ(form1->BasePort, 0x278);
    EXPECT_EQ(form1->PortIndex, 0);
    form1->Port1LabelClick();
    EXPECT_EQ(form1->BasePort, 0x378);
}

TEST_F(LptWatchTest, RememberedPortIsChosenWhenFoundAndIgnoredOtherwise) {
    writeIni("[misc]\nPort=888\n");
    createWindows();
    EXPECT_EQ(form1->PortIndex, 1);
    EXPECT_EQ(form1->BasePort, 0x378);
    destroyWindows();

    writeIni("[misc]\nPort=888\n");
    absent = {0x378};
    createWindows();
    EXPECT_EQ(form1->PortIndex, 0);
    EXPECT_EQ(form1->BasePort, 0x3BC);
}

TEST_F(LptWatchTest, WithNoPortAnsweringTheWindowShowsNoAddressAndWritesNothing) {
    absent = {0x378, 0x278, 0x3BC};
    createWindows();
    EXPECT_EQ(form1->BasePort, 0);
    EXPECT_EQ(form1->PortLabel[0]->text(), "---");
    EXPECT_EQ(form1->DecPanel[0]->text(), "");
    form1->PopupRow = 0;
    form1->SetAll1Click();
    form1->Port1LabelClick();
    EXPECT_EQ(form1->BasePort, 0);
    EXPECT_EQ(platform.beeps, 0);
}
