#include "lptwatch/clickpanel.h"
#include "lptwatch/colordrop.h"
#include "tests/lptwatch/lptfixture.h"
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>

TEST_F(LptWatchTest, MissingFileGivesTheDefaults) {
    createWindows();
    EXPECT_EQ(monitor->highColor(), 255u);
    EXPECT_EQ(monitor->lowColor(), 65280u);
    EXPECT_EQ(monitor->HighColorBox->currentText(), "Red");
    EXPECT_EQ(monitor->LowColorBox->currentText(), "Lime");
    EXPECT_EQ(monitor->pos(), QPoint(298, 174));
    EXPECT_EQ(monitor->ConType->currentIndex(), 0);
    EXPECT_EQ(monitor->SampleRate->currentIndex(), 0);
    EXPECT_EQ(monitor->beepMask(), 0);
    EXPECT_FALSE(monitor->OnTop->isChecked());
    EXPECT_FALSE(monitor->DisableCon->isChecked());
    EXPECT_FALSE(monitor->SampleBlink->isChecked());
    EXPECT_EQ(monitor->ActivePage(), "Main");
    EXPECT_EQ(bitSetter->pos(), QPoint(200, 108));
}

TEST_F(LptWatchTest, SettingsAreReadFromTheMiscSection) {
    writeIni("[other]\nBeeps=2\n\n[misc]\nHighColor=12632256\nLowColor=123\nBeeps=5\n"
             "Left=abc\nSampleRate=3\nDisableCon=2\nOnTop=1\n");
    createWindows();
    EXPECT_EQ(monitor->HighColorBox->currentText(), "Silver");
    EXPECT_EQ(monitor->highColor(), 0xC0C0C0u);
    EXPECT_EQ(monitor->lowColor(), 65280u);   // no colour of the list: ignored
    EXPECT_EQ(monitor->beepMask(), 5);
    EXPECT_EQ(monitor->BeepPanel[0]->text(), "Yes");
    EXPECT_EQ(monitor->BeepPanel[1]->text(), "No");
    EXPECT_EQ(monitor->BeepPanel[2]->text(), "Yes");
    EXPECT_EQ(monitor->pos().x(), 298);     // unreadable number: default
    EXPECT_TRUE(monitor->Timer1->isActive());
    EXPECT_EQ(monitor->Timer1->interval(), 500);
    EXPECT_TRUE(monitor->connectorDisabled());
    EXPECT_TRUE(monitor->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(LptWatchTest, SettingsAreWrittenInTableOrderAtProgramEnd) {
    createWindows();
    monitor->move(10, 20);
    monitor->Port1LabelClick();               // 0x378
    monitor->Panel10Click(monitor->BeepPanel[1]);
    monitor->SampleBlink->setChecked(true);
    destroyWindows();
    EXPECT_EQ(iniText(),
              "[misc]\nHighColor=255\nLowColor=65280\nLeft=10\nTop=20\nPort=888\nConnector=0\n"
              "SampleRate=0\nBeeps=2\nOnTop=0\nDisableCon=0\nSampleBlink=1\n"
              "BitSetLeft=200\nBitSetTop=108\n");
}

TEST_F(LptWatchTest, RewritingKeepsOtherSectionsUnknownKeysAndKeyOrder) {
    writeIni("; lptwatch\n[misc]\nBeeps=4\nMine=keep\nHighColor=16711680\n\n[other]\nx=1\n");
    createWindows();
    destroyWindows();
    const QString text = iniText();
    EXPECT_TRUE(text.startsWith("; lptwatch\n[misc]\nBeeps=4\nMine=keep\nHighColor=16711680\nLowColor=65280\n"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("BitSetTop=108\n\n[other]\nx=1\n")) << text.toStdString();
}
