/*
 * Tests the monitor's register table. It checks how sampled values show in decimal, hex and
 * binary, when a sample beeps, and how the inline editor and the popup commands write to the
 * register of a row. It also covers how beep flags are toggled and how the sample rate, idle
 * sampling and the sample indicator behave. Most tests use port 0x3BC, the first one found,
 * starting from cleared registers, with any needed settings written to parport.ini before the
 * windows are created.
 */
#include "lptwatch/clickpanel.h"
#include "lptwatch/pinshape.h"
#include "lptwatch/valuetext.h"
#include "tests/lptwatch/lptfixture.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

TEST_F(LptWatchTest, AtStartEveryRegisterCountsAsChangedAndBeepsOnce) {
    setReg(0x3BC, 0, 0x81);
    setReg(0x3BC, 1, 0x78);
    setReg(0x3BC, 2, 0x04);
    // Beeps=7 flags all three rows; the first sample treats every register as changed, yet beeps
    // only once for the whole sample.
    writeIni("[misc]\nBeeps=7\n");
    createWindows();
    EXPECT_EQ(monitor->DecPanel[0]->text(), "129");
    EXPECT_EQ(monitor->HexPanel[0]->text(), "81");
    EXPECT_EQ(monitor->BinPanel[0]->text(), "10000001");
    EXPECT_EQ(monitor->HexPanel[1]->text(), "78");
    EXPECT_EQ(monitor->BinPanel[2]->text(), "00000100");
    // Each row is labelled with its own address, base plus offset, so row 1 reads 3BD.
    EXPECT_EQ(monitor->PortLabel[1]->text(), "3BD");
    EXPECT_EQ(platform.beeps, 1);
}

TEST_F(LptWatchTest, TwoFlaggedRegistersChangingInOneSampleBeepOnce) {
    // Beeps is a bit mask of rows: 3 watches data and status but not control, which is bit 2.
    writeIni("[misc]\nBeeps=3\n");
    createWindows();
    platform.beeps = 0;
    monitor->SamplePorts();
    EXPECT_EQ(platform.beeps, 0);   // nothing changed
    // Both watched registers change in the same sample, and that still gives a single beep.
    setReg(0x3BC, 0, 0x11);
    setReg(0x3BC, 1, 0x22);
    monitor->SamplePorts();
    EXPECT_EQ(platform.beeps, 1);
    setReg(0x3BC, 2, 0x01);         // control is not watched
    monitor->SamplePorts();
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(monitor->DecPanel[2]->text(), "1");
}

TEST_F(LptWatchTest, AnotherPortRedrawsEveryRowEvenWithEqualValues) {
    writeIni("[misc]\nBeeps=1\n");
    createWindows();
    EXPECT_EQ(platform.beeps, 1);
    // Beeps=1 watches data only; switching to 0x378, whose data is also 0, still counts as a
    // change and beeps a second time.
    monitor->Port1LabelClick();
    monitor->SamplePorts();
    EXPECT_EQ(platform.beeps, 2);
    EXPECT_EQ(monitor->PortLabel[0]->text(), "378");
}

TEST_F(LptWatchTest, EditorWritesTheLowByteOfTheTypedValue) {
    struct Case {
        int column;   // 0 dec, 1 hex, 2 bin
        int row;
        const char* text;
        uint8_t written;
    };
    // Only the low byte is written: hex 1FF gives FF, binary 100000001 gives 1, decimal 300 gives
    // 300-256=44, and -1 gives FF. Text is read up to the first invalid character, so ZZ gives 0
    // and 3G gives 3, and empty binary gives 0.
    const Case cases[] = {
        {1, 0, "1FF", 0xFF}, {1, 0, "ZZ", 0x00}, {1, 0, "3G", 0x03},
        {2, 0, "100000001", 0x01}, {2, 0, "101", 0x05}, {2, 0, "", 0x00},
        {0, 0, "300", 44}, {0, 0, "-1", 0xFF}, {1, 2, "0c", 0x0C},
    };
    createWindows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case first sets 0xAA and samples, so the editor opens on a known value and the
        // expected byte is visible when it is written.
        setReg(0x3BC, unsigned(c.row), 0xAA);
        monitor->SamplePorts();
        ClickPanel* panels[] = {monitor->DecPanel[c.row], monitor->HexPanel[c.row], monitor->BinPanel[c.row]};
        // A click on any of the three panels opens the editor over that panel, showing its text.
        monitor->Port1DecClick(panels[c.column]);
        EXPECT_EQ(monitor->Edit1->text(), panels[c.column]->text());
        EXPECT_TRUE(monitor->Edit1->isVisibleTo(panels[c.column]));
        monitor->Edit1->setText(QString::fromLatin1(c.text));
        QTest::keyClick(monitor->Edit1, Qt::Key_Return);
        EXPECT_TRUE(monitor->Edit1->isHidden());
        EXPECT_EQ(reg(0x3BC, unsigned(c.row)), c.written);
        EXPECT_EQ(monitor->DecPanel[c.row]->text(), QString::number(c.written));
    }
    // None of the cases above is refused.
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(LptWatchTest, EditorRefusesADecimalTextThatIsNoWholeNumberAndEscWritesNothing) {
    setReg(0x3BC, 0, 0x12);
    createWindows();
    // Decimal text with trailing letters is refused with a message, unlike hex and binary, and the
    // register keeps 0x12.
    monitor->Port1DecClick(monitor->DecPanel[0]);
    monitor->Edit1->setText("12a");
    QTest::keyClick(monitor->Edit1, Qt::Key_Return);
    EXPECT_TRUE(monitor->Edit1->isHidden());
    EXPECT_EQ(platform.messages, QStringList({"'12a' is not a valid integer value"}));
    EXPECT_EQ(reg(0x3BC, 0), 0x12);

    // Escape closes the editor without writing FF.
    monitor->Port1DecClick(monitor->HexPanel[0]);
    monitor->Edit1->setText("FF");
    QTest::keyClick(monitor->Edit1, Qt::Key_Escape);
    EXPECT_TRUE(monitor->Edit1->isHidden());
    EXPECT_EQ(reg(0x3BC, 0), 0x12);
}

TEST_F(LptWatchTest, PopupCommandsInvertClearAndSetTheRowsRegister) {
    setReg(0x3BC, 0, 0x0F);
    createWindows();
    // A popup command closes the open editor; the row chosen by the latest right click decides
    // which register is inverted, set or cleared, so 0x0F becomes 0xF0.
    monitor->Port1DecClick(monitor->DecPanel[0]);
    rightClick(monitor->DecPanel[0]);
    monitor->Invertall1Click();
    EXPECT_TRUE(monitor->Edit1->isHidden());
    EXPECT_EQ(reg(0x3BC, 0), 0xF0);
    EXPECT_EQ(monitor->HexPanel[0]->text(), "F0");
    rightClick(monitor->DecPanel[2]);
    monitor->SetAll1Click();
    EXPECT_EQ(reg(0x3BC, 2), 0xFF);
    // Clear all still acts on row 2, the last row picked.
    monitor->ClearAll1Click();
    EXPECT_EQ(reg(0x3BC, 2), 0x00);
}

TEST_F(LptWatchTest, BeepPanelsToggleTheirRowAndTheHeaderFlipsEachRow) {
    writeIni("[misc]\nBeeps=1\n");
    createWindows();
    // Starting from mask 1, toggling row 2 gives 1|4 = 5; the header click then flips every bit,
    // turning 5 into 2.
    monitor->Panel10Click(monitor->BeepPanel[2]);
    EXPECT_EQ(monitor->beepMask(), 5);
    EXPECT_EQ(monitor->BeepPanel[2]->text(), "Yes");
    monitor->Panel5Click();
    EXPECT_EQ(monitor->beepMask(), 2);
    EXPECT_EQ(monitor->BeepPanel[0]->text(), "No");
    EXPECT_EQ(monitor->BeepPanel[1]->text(), "Yes");
    EXPECT_EQ(monitor->BeepPanel[2]->text(), "No");
}

TEST_F(LptWatchTest, SampleRateChoosesIdleSamplingOrTheTimerInterval) {
    createWindows();
    EXPECT_TRUE(monitor->IdleTimer->isActive());
    EXPECT_FALSE(monitor->Timer1->isActive());
    // Timer interval in milliseconds for each list index; index 0 means sampling when idle, so its
    // entry is never used as an interval.
    const int expected[] = {0, 50, 100, 500, 1000, 2000, 5000, 10000, 30000, 60000};
    for (int item = 1; item < 10; ++item) {
        monitor->SampleRate->setCurrentIndex(item);
        monitor->SampleRateChange();
        EXPECT_FALSE(monitor->IdleTimer->isActive());
        EXPECT_TRUE(monitor->Timer1->isActive());
        EXPECT_EQ(monitor->Timer1->interval(), expected[item]) << item;
    }
    monitor->SampleRate->setCurrentIndex(0);
    monitor->SampleRateChange();
    EXPECT_TRUE(monitor->IdleTimer->isActive());
    EXPECT_FALSE(monitor->Timer1->isActive());
}

TEST_F(LptWatchTest, SampleRateOutsideTheListFallsBackToTheFirstItem) {
    // 12 is past the last index, 9, so index 0 and idle sampling are used instead.
    writeIni("[misc]\nSampleRate=12\n");
    createWindows();
    EXPECT_EQ(monitor->SampleRate->currentIndex(), 0);
    EXPECT_TRUE(monitor->IdleTimer->isActive());
}

TEST_F(LptWatchTest, SampleBlinkLightsTheIndicatorForOneTimerPeriod) {
    // With SampleBlink set, the first sample lights the indicator and starts Timer2. Its tick
    // restores the low colour and stops the timer, and the next sample lights the indicator again.
    writeIni("[misc]\nSampleBlink=1\n");
    createWindows();
    EXPECT_TRUE(monitor->Timer2->isActive());
    EXPECT_EQ(monitor->Burst->brushColor(), monitor->highColor());
    monitor->Timer2Timer();
    EXPECT_FALSE(monitor->Timer2->isActive());
    EXPECT_EQ(monitor->Burst->brushColor(), monitor->lowColor());
    monitor->SamplePorts();
    EXPECT_TRUE(monitor->Timer2->isActive());
    EXPECT_EQ(monitor->Burst->brushColor(), monitor->highColor());
}
