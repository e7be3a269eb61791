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
    writeIni("[misc]\nBeeps=7\n");
    createWindows();
    EXPECT_EQ(form1->DecPanel[0]->text(), "129");
    EXPECT_EQ(form1->HexPanel[0]->text(), "81");
    EXPECT_EQ(form1->BinPanel[0]->text(), "10000001");
    EXPECT_EQ(form1->HexPanel[1]->text(), "78");
    EXPECT_EQ(form1->BinPanel[2]->text(), "00000100");
    EXPECT_EQ(form1->PortLabel[1]->text(), "3BD");
    EXPECT_EQ(platform.beeps, 1);
}

TEST_F(LptWatchTest, TwoFlaggedRegistersChangingInOneSampleBeepOnce) {
    writeIni("[misc]\nBeeps=3\n");
    createWindows();
    platform.beeps = 0;
    form1->SamplePorts();
    EXPECT_EQ(platform.beeps, 0);   // nothing changed
    setReg(0x3BC, 0, 0x11);
    setReg(0x3BC, 1, 0x22);
    form1->SamplePorts();
    EXPECT_EQ(platform.beeps, 1);
    setReg(0x3BC, 2, 0x01);         // control is not watched
    form1->SamplePorts();
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(form1->DecPanel[2]->text(), "1");
}

TEST_F(LptWatchTest, AnotherPortRedrawsEveryRowEvenWithEqualValues) {
    writeIni("[misc]\nBeeps=1\n");
    createWindows();
    EXPECT_EQ(platform.beeps, 1);
    form1->Port1LabelClick();
    form1->SamplePorts();
    EXPECT_EQ(platform.beeps, 2);
    EXPECT_EQ(form1->PortLabel[0]->text(), "378");
}

TEST_F(LptWatchTest, EditorWritesTheLowByteOfTheTypedValue) {
    struct Case {
        int column;   // 0 dec, 1 hex, 2 bin
        int row;
        const char* text;
        uint8_t written;
    };
    const Case cases[] = {
        {1, 0, "1FF", 0xFF}, {1, 0, "ZZ", 0x00}, {1, 0, "3G", 0x03},
        {2, 0, "100000001", 0x01}, {2, 0, "101", 0x05}, {2, 0, "", 0x00},
        {0, 0, "300", 44}, {0, 0, "-1", 0xFF}, {1, 2, "0c", 0x0C},
    };
    createWindows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        setReg(0x3BC, unsigned(c.row), 0xAA);
        form1->SamplePorts();
        ClickPanel* panels[] = {form1->DecPanel[c.row], form1->HexPanel[c.row], form1->BinPanel[c.row]};
        form1->Port1DecClick(panels[c.column]);
        EXPECT_EQ(form1->Edit1->text(), panels[c.column]->text());
        EXPECT_TRUE(form1->Edit1->isVisibleTo(panels[c.column]));
        form1->Edit1->setText(QString::fromLatin1(c.text));
        QTest::keyClick(form1->Edit1, Qt::Key_Return);
        EXPECT_TRUE(form1->Edit1->isHidden());
        EXPECT_EQ(reg(0x3BC, unsigned(c.row)), c.written);
        EXPECT_EQ(form1->DecPanel[c.row]->text(), QString::number(c.written));
    }
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(LptWatchTest, EditorRefusesADecimalTextThatIsNoWholeNumberAndEscWritesNothing) {
    setReg(0x3BC, 0, 0x12);
    createWindows();
    form1->Port1DecClick(form1->DecPanel[0]);
    form1->Edit1->setText("12a");
    QTest::keyClick(form1->Edit1, Qt::Key_Return);
    EXPECT_TRUE(form1->Edit1->isHidden());
    EXPECT_EQ(platform.messages, QStringList({"'12a' is not a valid integer value"}));
    EXPECT_EQ(reg(0x3BC, 0), 0x12);

    form1->Port1DecClick(form1->HexPanel[0]);
    form1->Edit1->setText("FF");
    QTest::keyClick(form1->Edit1, Qt::Key_Escape);
    EXPECT_TRUE(form1->Edit1->isHidden());
    EXPECT_EQ(reg(0x3BC, 0), 0x12);
}

TEST_F(LptWatchTest, PopupCommandsInvertClearAndSetTheRowsRegister) {
    setReg(0x3BC, 0, 0x0F);
    createWindows();
    form1->Port1DecClick(form1->DecPanel[0]);
    form1->PopupRow = 0;
    form1->Invertall1Click();
    EXPECT_TRUE(form1->Edit1->isHidden());
    EXPECT_EQ(reg(0x3BC, 0), 0xF0);
    EXPECT_EQ(form1->HexPanel[0]->text(), "F0");
    form1->PopupRow = 2;
    form1->SetAll1Click();
    EXPECT_EQ(reg(0x3BC, 2), 0xFF);
    form1->ClearAll1Click();
    EXPECT_EQ(reg(0x3BC, 2), 0x00);
}

TEST_F(LptWatchTest, BeepPanelsToggleTheirRowAndTheHeaderFlipsEachRow) {
    writeIni("[misc]\nBeeps=1\n");
    createWindows();
    form1->Panel10Click(form1->BeepPanel[2]);
    EXPECT_EQ(form1->BeepMask, 5);
    EXPECT_EQ(form1->BeepPanel[2]->text(), "Yes");
    form1->Panel5Click();
    EXPECT_EQ(form1->BeepMask, 2);
    EXPECT_EQ(form1->BeepPanel[0]->text(), "No");
    EXPECT_EQ(form1->BeepPanel[1]->text(), "Yes");
    EXPECT_EQ(form1->BeepPanel[2]->text(), "No");
}

TEST_F(LptWatchTest, SampleRateChoosesIdleSamplingOrTheTimerInterval) {
    createWindows();
    EXPECT_TRUE(form1->IdleTimer->isActive());
    EXPECT_FALSE(form1->Timer1->isActive());
    const int expected[] = {0, 50, 100, 500, 1000, 2000, 5000, 10000, 30000, 60000};
    for (int item = 1; item < 10; ++item) {
        form1->SampleRate->setCurrentIndex(item);
        form1->SampleRateChange();
        EXPECT_FALSE(form1->IdleTimer->isActive());
        EXPECT_TRUE(form1->Timer1->isActive());
        EXPECT_EQ(form1->Timer1->interval(), expected[item]) << item;
    }
    form1->SampleRate->setCurrentIndex(0);
    form1->SampleRateChange();
    EXPECT_TRUE(form1->IdleTimer->isActive());
    EXPECT_FALSE(form1->Timer1->isActive());
}

TEST_F(LptWatchTest, SampleRateOutsideTheListFallsBackToTheFirstItem) {
    writeIni("[misc]\nSampleRate=12\n");
    createWindows();
    EXPECT_EQ(form1->SampleRate->currentIndex(), 0);
    EXPECT_TRUE(form1->IdleTimer->isActive());
}

TEST_F(LptWatchTest, SampleBlinkLightsTheIndicatorForOneTimerPeriod) {
    writeIni("[misc]\nSampleBlink=1\n");
    createWindows();
    EXPECT_TRUE(form1->Timer2->isActive());
    EXPECT_EQ(form1->Burst->brushColor(), form1->HighColor);
    form1->Timer2Timer();
    EXPECT_FALSE(form1->Timer2->isActive());
    EXPECT_EQ(form1->Burst->brushColor(), form1->LowColor);
    form1->SamplePorts();
    EXPECT_TRUE(form1->Timer2->isActive());
    EXPECT_EQ(form1->Burst->brushColor(), form1->HighColor);
}
