/*
 * Tests the Bit Setter dialog opened from a register row of the monitor. Rows 0, 1 and 2 open the
 * data, status and control registers, which the expected titles show. The tests check the port
 * address shown, each bit's value, pin level, pin number and function, that a click on a row flips
 * that bit in the register, that only a visible setter refreshes, and that its position is kept in
 * the ini file. The registers are set through the fixture before createWindows, and the row must
 * be right-clicked before Bitsetter1Click.
 */
#include "lptwatch/clickpanel.h"
#include "tests/lptwatch/lptfixture.h"

class BitSetterTest : public LptWatchTest {
protected:
    // Opens the Bit Setter from the popup menu of a register row.
    void open(int row) {
        // The right-click selects which row the following Bitsetter1Click opens the setter for.
        rightClick(monitor->DecPanel[row]);
        monitor->Bitsetter1Click();
    }
};

TEST_F(BitSetterTest, DataRegisterShowsEveryBitAndItsPinLevel) {
    setReg(0x3BC, 0, 0xA5);
    createWindows();
    open(0);
    ASSERT_EQ(platform.modals.size(), 1);
    EXPECT_EQ(platform.modals[0], bitSetter.get());
    EXPECT_EQ(bitSetter->windowTitle(), "Bit Setter - Data Port");
    EXPECT_EQ(bitSetter->BitPort, 0x3BC);
    // Lists run from bit 0 to bit 7; for example A5h = 10100101b gives 1,0,1,0,0,1,0,1.
    EXPECT_EQ(texts(bitSetter->State), QStringList({"1", "0", "1", "0", "0", "1", "0", "1"}));
    EXPECT_EQ(texts(bitSetter->PinState),
              QStringList({"High", "Low", "High", "Low", "Low", "High", "Low", "High"}));
    EXPECT_EQ(texts(bitSetter->Pin), QStringList({"2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(texts(bitSetter->Func), QStringList({"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"}));
}

TEST_F(BitSetterTest, ControlAndStatusRegistersShowInvertedAndUnconnectedBits) {
    setReg(0x3BC, 1, 0x78);
    setReg(0x3BC, 2, 0x04);
    createWindows();
    open(2);
    EXPECT_EQ(bitSetter->windowTitle(), "Bit Setter - Control Port");
    // Control is 04h: bits 0, 1 and 3 are inverted, so their 0 shows High, and bit 2's 1 is High;
    // bits 4 to 7 have no pin.
    EXPECT_EQ(texts(bitSetter->PinState),
              QStringList({"High", "High", "High", "High", "N/A", "N/A", "N/A", "N/A"}));
    EXPECT_EQ(texts(bitSetter->Func),
              QStringList({"\\C0", "\\C1", "C2", "\\C3", "C4", "C5", "C6", "C7"}));
    open(1);
    EXPECT_EQ(bitSetter->windowTitle(), "Bit Setter - Status Port");
    EXPECT_EQ(bitSetter->BitPort, 0x3BD);
    // Status is 78h: bit 7 is 0 yet shows High, so that line is inverted. Bits 0 to 2 have no pin.
    EXPECT_EQ(texts(bitSetter->PinState),
              QStringList({"N/A", "N/A", "N/A", "High", "High", "High", "High", "High"}));
    EXPECT_EQ(texts(bitSetter->Pin), QStringList({"N/A", "N/A", "N/A", "15", "13", "12", "10", "11"}));
}

TEST_F(BitSetterTest, AClickOnAnyPanelOfARowFlipsThatBit) {
    setReg(0x3BC, 2, 0x04);
    createWindows();
    open(2);
    // The Func panel of bit 2 flips it, 04h to 00h; the BitPanel of bit 7 then sets 80h.
    bitSetter->State1Click(bitSetter->Func[2]);
    EXPECT_EQ(reg(0x3BC, 2), 0x00);
    EXPECT_EQ(bitSetter->State[2]->text(), "0");
    EXPECT_EQ(bitSetter->PinState[2]->text(), "Low");
    bitSetter->State1Click(bitSetter->BitPanel[7]);
    EXPECT_EQ(reg(0x3BC, 2), 0x80);
}

TEST_F(BitSetterTest, AVisibleBitSetterFollowsOnlyItsOwnRegister) {
    createWindows();
    open(0);
    bitSetter->show();
    setReg(0x3BC, 0, 0x01);
    setReg(0x3BC, 2, 0x02);
    monitor->SamplePorts();
    EXPECT_EQ(bitSetter->State[0]->text(), "1");
    bitSetter->hide();
    setReg(0x3BC, 0, 0x00);
    monitor->SamplePorts();
    // The write to control was never shown either: a data setter does not follow the control
    // register.
    EXPECT_EQ(bitSetter->State[0]->text(), "1");   // hidden: not refreshed
}

TEST_F(BitSetterTest, PositionIsReadAndWrittenUnderItsOwnKeys) {
    writeIni("[misc]\nBitSetLeft=321\n");
    createWindows();
    // Only BitSetLeft is in the file; the top comes out as 108, and closing writes both keys.
    EXPECT_EQ(bitSetter->pos(), QPoint(321, 108));
    destroyWindows();
    EXPECT_TRUE(iniText().contains("BitSetLeft=321\n"));
    EXPECT_TRUE(iniText().contains("BitSetTop=108\n"));
}
