#include "cutgen/winggenerator.h"
#include "cutrun/delaypointpicker.h"
#include "cutrun/wingcutwindow.h"
#include "machine/currency.h"
#include "machine/setupwindow.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "platform/asxtoolbar.h"
#include "platform/dxfreader.h"
#include "shapes/wingsetupwindow.h"
#include "shapes/left_taper.h"
#include "shell/mainmenu.h"
#include "tests/shell/cutcycle.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The machine of the manual's wiring (X1 step on pin 3, X2 step on pin 7),
// at 100 steps per inch so that a small wing stays a few hundred steps, with
// a horizontal lead-in of .05 in reversed on the way out, and the hot wire
// on pin 1, active low.
const QByteArray wingSettings =
    "1,#TRUE#,#FALSE#,\".05\",0,\"0\",\"0\",\"100\",\"300\",\"300\",\"Pin 2\",\"Pin 3\",\"Pin 4\","
    "\"Pin 5\",\"Pin 6\",\"Pin 7\",\"Pin 8\",\"Pin 9\",\"Pin 1\",\"378h\",#TRUE#,#FALSE#,1,0,0,"
    "0,0,\"0\"\r\n";

// Five points each: four segments, the same count on both towers.
const QByteArray rootProfile = "1 0\r\n.5 .06\r\n0 0\r\n.5 -.04\r\n1 0\r\n";
const QByteArray tipProfile = "1 0\r\n.5 .08\r\n0 0\r\n.5 -.02\r\n1 0\r\n";

const QString kLoaded = QStringLiteral("     Cut Files loaded successfully     ");

class WingCutTest : public CutCycleTest {
protected:
    // Setup: a left panel, root 2, tip 1, offset .5, 10 in span between
    // towers 10 in apart, through the tapered calculator; 10 in/min.
    void setUpWing() {
        mainMenu()->Command3->click();
        WingSetupWindow* setup = wingSetupWindow();
        ASSERT_TRUE(setup->isFormVisible());
        setup->asxToolbar1_ButtonClick(1);   // Tapered Wing
        setup->Option2->click();             // Left Wing Panel
        setup->Text1->setText(QStringLiteral("10"));
        setup->Command7->click();            // tapered on both edges
        Left_taper* calc = left_taper();
        ASSERT_TRUE(calc->isFormVisible());
        calc->Text9->setText(QStringLiteral("2"));
        calc->Text10->setText(QStringLiteral("1"));
        calc->Text11->setText(QStringLiteral(".5"));
        calc->Text1->setText(QStringLiteral("10"));
        calc->Text14->setText(QStringLiteral("10"));
        calc->Text3->setText(QStringLiteral("0"));
        calc->asxToolbar1_ButtonClick(1);    // Calculate
        calc->asxToolbar1_ButtonClick(2);    // Done
        EXPECT_FALSE(calc->isFormVisible());
        EXPECT_EQ(setup->Text3->text(), calc->Text12->text());
        EXPECT_EQ(setup->Text4->text(), calc->Text13->text());
        EXPECT_EQ(setup->Text5->text(), QStringLiteral("10"));
        setup->Command1->click();            // Setup Complete
        EXPECT_FALSE(setup->isFormVisible());
    }
};

// The operator's whole wing: setup with a calculator, a cut file with one
// delay point, the cut on the machine with the wire hot, and the saved set
// loaded back.
TEST_F(WingCutTest, SetupGenerateCutAndReloadAWingPanel) {
    writeProgramFile(QStringLiteral("settings.txt"), wingSettings);
    writeProgramFile(QStringLiteral("root.dat"), rootProfile);
    writeProgramFile(QStringLiteral("tip.dat"), tipProfile);
    start();
    ASSERT_EQ(ms().Values.StepsPerInch, 100);
    ASSERT_EQ(setupWindow()->enable->currentText(), QStringLiteral("Pin 1"));

    setUpWing();
    const QString tipChord = wingSetupWindow()->Text4->text();
    const QString rootChord = wingSetupWindow()->Text3->text();
    EXPECT_EQ(ms().Timing.CutSpeed, Currency::fromInt(10));
    // A left panel has its root at the X2/Y2 tower.
    EXPECT_EQ(currencyText(ms().Setup.SetupLeftChord), tipChord);
    EXPECT_EQ(currencyText(ms().Setup.SetupRightChord), rootChord);

    // Generate: the chords come from the setup, the profiles from the dialogs.
    mainMenu()->Command4->click();
    WingGenerator* gen = wingGenerator();
    ASSERT_TRUE(gen->isFormVisible());
    EXPECT_EQ(gen->Text6->text(), tipChord);
    EXPECT_EQ(gen->Text7->text(), rootChord);
    dialogs.files = {path(QStringLiteral("tip.dat")), path(QStringLiteral("root.dat"))};
    gen->Command2->click();
    gen->Command3->click();
    ASSERT_EQ(gen->Text1->text(), path(QStringLiteral("tip.dat")));
    ASSERT_EQ(gen->Text2->text(), path(QStringLiteral("root.dat")));

    // A dwell after segment 2, picked on the drawn left profile.
    gen->asxToolbar1_ButtonClick(5);
    DelayPointPicker* picker = delayPointPicker();
    ASSERT_TRUE(picker->isFormVisible());
    ASSERT_EQ(picker->DXFReader1->DxfEntities().Count(), 4);
    const DxfEntity& line = picker->DXFReader1->DxfEntities().Item(2);
    picker->SelectDelayPoint_Click();
    picker->DXFReader1_DxfMouseUp(1, 0, float((line.X0 + line.x1) / 2), float((line.Y0 + line.y1) / 2));
    dialogs.answers = {Dialogs::Answer::Yes};
    picker->asxToolbar1_ButtonClick(7);
    ASSERT_EQ(ms().Delays.DelayPoints, (std::vector<int32_t>{0, 2}));

    dialogs.files = {path(QStringLiteral("wing.ct1"))};
    gen->asxToolbar1_ButtonClick(1);
    ASSERT_TRUE(dialogs.messages().isEmpty()) << shownMessages().toStdString();
    const QList<int> cut = records(QStringLiteral("cut.ct1"));
    const QList<int> counts = records(QStringLiteral("cut_cnt.ct2"));
    ASSERT_EQ(counts.size(), 5);
    EXPECT_EQ(counts[2], 0);   // the delay point after segment 2
    EXPECT_EQ(counts.last(), cut.size());
    EXPECT_EQ(readProgramFile(QStringLiteral("wing.ct1")), readProgramFile(QStringLiteral("cut.ct1")));
    EXPECT_EQ(readProgramFile(QStringLiteral("wing.ct2")), readProgramFile(QStringLiteral("cut_cnt.ct2")));
    EXPECT_EQ(readProgramFile(QStringLiteral("wing.ct3")), readProgramFile(QStringLiteral("datinfo.ct3")));
    gen->asxToolbar1_ButtonClick(7);

    // Cut: the profiles drawn, the wire switched on, the set run.
    port.calls.clear();
    mainMenu()->Command8->click();
    WingCutWindow* run = wingCutWindow();
    ASSERT_TRUE(run->isFormVisible());
    EXPECT_EQ(run->LeftProfilePoints.size(), 5u);
    EXPECT_EQ(run->RightProfilePoints.size(), 5u);
    EXPECT_EQ(run->Label4->text(), QStringLiteral("10"));   // the setup's cut speed
    EXPECT_FALSE(mainWindow()->asxToolbar1->isVisibleTo(mainWindow()));
    run->Text1->setText(QStringLiteral("200"));
    run->asxToolbar1_ButtonClick(3);
    EXPECT_EQ(run->asxToolbar1->ButtonCaption(3), QStringLiteral("Hot Wire ON"));
    EXPECT_EQ(wireCalls(), QStringList{QStringLiteral("set 0")});   // pin 1 is inverted: low = on
    counter.setStep(1000000);   // 1 ms per read: the waits end quickly
    run->asxToolbar1_ButtonClick(1);
    ASSERT_TRUE(dialogs.messages().isEmpty()) << shownMessages().toStdString();

    const StepPatternTable& p = ms().Patterns;
    const int leadIn = p.X1ForwardStep + p.X2ForwardStep;
    const int leadOut = p.X1BackStep + p.X2BackStep;
    EXPECT_EQ(leadIn, 2 + 32);   // step pins 3 and 7
    QList<int> expected = QList<int>(5, leadIn);
    expected += cut;
    expected += QList<int>(5, leadOut);
    EXPECT_EQ(dataBytes(), expected);

    // The dwell: 200 ms between the last step of segment 2 and the next.
    const QList<int64_t> ticks = dataTicks();
    const int last2 = 5 + counts[1] - 1;
    const int64_t kMs = 1000000;
    EXPECT_GE(ticks[last2 + 1] - ticks[last2], 200 * kMs);
    EXPECT_LT(ticks[last2 + 1] - ticks[last2] - (ticks[last2] - ticks[last2 - 1]), 203 * kMs);
    EXPECT_EQ(wireCalls(), QStringList{QStringLiteral("set 0")});   // the wire stays as set

    // Closing the window takes the wire off.
    run->close();
    flushDeletes();
    EXPECT_FALSE(wingCutWindowLoaded());
    EXPECT_EQ(wireCalls().last(), QStringLiteral("clr 0"));
    EXPECT_TRUE(mainWindow()->asxToolbar1->isVisibleTo(mainWindow()));

    // Save the working set under another name, spoil it, load the copy back.
    dialogs.files = {path(QStringLiteral("copy.ct1"))};
    click(QStringLiteral("SaveCutFile"));
    const QList<QByteArray> generated = workingSet();
    EXPECT_EQ(readProgramFile(QStringLiteral("copy.ct2")), generated[1]);
    writeProgramFile(QStringLiteral("cut.ct1"), "");
    writeProgramFile(QStringLiteral("cut_cnt.ct2"), "");
    ms().Delays = {};
    dialogs.files = {path(QStringLiteral("copy.ct1"))};
    click(QStringLiteral("LoadCutFile"));
    EXPECT_EQ(dialogs.messages(), QStringList{kLoaded});
    EXPECT_EQ(workingSet(), generated);
    EXPECT_EQ(ms().Delays.DelayPoints, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(statusPanel(MainWindowLink::InfoPanel), QStringLiteral("1 Delay Points are currently active"));

    // A wire left hot when the program exits is switched off.
    port.calls.clear();
    mainMenu()->Command8->click();
    wingCutWindow()->asxToolbar1_ButtonClick(3);
    ASSERT_EQ(wireCalls(), QStringList{QStringLiteral("set 0")});
    click(QStringLiteral("exit"));
    flushDeletes();
    EXPECT_EQ(wireCalls(), (QStringList{QStringLiteral("set 0"), QStringLiteral("clr 0")}));
    EXPECT_TRUE(dataBytes().isEmpty());
}

}  // namespace
