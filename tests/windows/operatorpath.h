#pragma once
#include "cutgen/foamgenerator.h"
#include "cutgen/winggenerator.h"
#include "cutrun/delaypointpicker.h"
#include "cutrun/wingcutwindow.h"
#include "cutrun/foamcutwindow.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "motion/commonaxisjogwindow.h"
#include "motion/continuousjogwindow.h"
#include "motion/movewindow.h"
#include "motion/singleaxisjogwindow.h"
#include "platform/asxtoolbar.h"
#include "platform/dxfreader.h"
#include "scripts/scriptwindow.h"
#include "shapes/concentric.h"
#include "shapes/foamsetupwindow.h"
#include "shapes/wingsetupwindow.h"
#include "shapes/left_taper.h"
#include "shell/mainmenu.h"
#include "shell/wiringtroubleshooter.h"
#include "tests/shell/cutcycle.h"
#include "tests/shell/operatorsteps.h"
#include "tests/support/operatorclick.h"
#include "tests/windows/screenshot.h"
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// The program started for the operator's paths: every step a mouse click
// on the control the operator would click (after checking it is shown at a
// usable size) or keys typed into the box the operator clicked.
// 100 steps per inch, the hot wire on pin 1 (active low), no lead-in.
const QByteArray pathSettings =
    "0,#TRUE#,#FALSE#,\"0\",0,\"0\",\"0\",\"100\",\"300\",\"300\",\"Pin 2\",\"Pin 3\",\"Pin 4\","
    "\"Pin 5\",\"Pin 6\",\"Pin 7\",\"Pin 8\",\"Pin 9\",\"Pin 1\",\"378h\",#TRUE#,#FALSE#,1,0,0,"
    "0,0,\"0\"\r\n";
// Five points each: four segments.
const QByteArray firstProfile = "1 0\r\n.5 .06\r\n0 0\r\n.5 -.04\r\n1 0\r\n";
const QByteArray secondProfile = "1 0\r\n.5 .08\r\n0 0\r\n.5 -.02\r\n1 0\r\n";

const QString kPaused = QStringLiteral(" Cutting Process Paused \r Click OK to Continue");

class OperatorPathTest : public CutCycleTest {
protected:
    void SetUp() override {
        CutCycleTest::SetUp();
        hooked.tickSource = &counter;
        setPortIo(&hooked);
        writeProgramFile(QStringLiteral("settings.txt"), pathSettings);
        writeProgramFile(QStringLiteral("first.dat"), firstProfile);
        writeProgramFile(QStringLiteral("second.dat"), secondProfile);
        start();
    }

    // The picker opened from the generator's tool bar: "Select Delay Point"
    // from its tool menu, a click on the middle of the second segment of
    // the drawn profile, then Done, saving the list.
    void pickDelayPointAfterSegment2(AsxToolbar* generatorBar) {
        press(generatorBar, 5);
        DelayPointPicker* picker = delayPointPicker();
        ASSERT_TRUE(picker->isFormVisible());
        ASSERT_EQ(picker->DXFReader1->DxfEntities().Count(), 4);
        press(picker->asxToolbar1, 4);
        ASSERT_TRUE(picker->OpenPopMenu->isVisible());
        QTest::mouseClick(picker->OpenPopMenu, Qt::LeftButton, Qt::NoModifier,
                          picker->OpenPopMenu->actionGeometry(picker->SelectDelayPoint).center());
        const DxfEntity& line = picker->DXFReader1->DxfEntities().Item(2);
        const QPointF middle((line.X0 + line.x1) / 2, (line.Y0 + line.y1) / 2);
        const QPoint pixel = picker->DXFReader1->viewportTransform().map(middle).toPoint();
        ASSERT_TRUE(usableByOperator(picker->DXFReader1));
        ASSERT_TRUE(picker->DXFReader1->viewport()->rect().contains(pixel));
        QTest::mouseClick(picker->DXFReader1->viewport(), Qt::LeftButton, Qt::NoModifier, pixel);
        dialogs.answers = {Dialogs::Answer::Yes};
        press(picker->asxToolbar1, 7);
        ASSERT_EQ(ms().Delays.DelayPoints, (std::vector<int32_t>{0, 2}));
    }

    // The two profiles chosen in the file dialogs, a delay point picked, the
    // cut file generated and saved, the generator closed.
    void generate(QPushButton* firstButton, QPushButton* secondButton, AsxToolbar* bar) {
        dialogs.files = {path(QStringLiteral("first.dat")), path(QStringLiteral("second.dat"))};
        press(firstButton);
        press(secondButton);
        pickDelayPointAfterSegment2(bar);
        dialogs.files = {path(QStringLiteral("part.ct1"))};
        press(bar, 1);
        ASSERT_TRUE(dialogs.messages().isEmpty()) << shownMessages().toStdString();
        ASSERT_EQ(records(QStringLiteral("cut_cnt.ct2")).value(2, -1), 0);   // the delay point
        press(bar, 7);
    }

    // A constant-chord wing set up from the main menu.
    static void setUpConstantChordWing(const QString& speed, const QString& span, const QString& chord) {
        press(mainMenu()->Command3);
        WingSetupWindow* setup = wingSetupWindow();
        press(setup->asxToolbar1, 2);   // Constant Cord Wing
        type(setup->Text10, speed);
        type(setup->Text11, span);
        type(setup->Text12, chord);
        type(setup->Text13, chord);
        press(setup->Command2);         // Setup Complete
    }

    // The constant-chord wing set up, its cut file generated and saved.
    void constantChordWingCutFile() {
        setUpConstantChordWing(QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("2"));
        EXPECT_EQ(ms().Timing.CutSpeed, Currency::fromInt(8));

        press(mainMenu()->Command4);
        WingGenerator* gen = wingGenerator();
        EXPECT_EQ(gen->Text6->text(), QStringLiteral("2"));
        generate(gen->Command2, gen->Command3, gen->asxToolbar1);
    }

    // Begin Cut with the wire on; Pause clicked at the 3rd step and Stop at
    // the 6th, while the cut runs; then File > Exit, which takes the wire off.
    void cutPauseStopAndExit(AsxToolbar* bar) {
        press(bar, 3);   // hot wire on
        ASSERT_EQ(wireCalls(), QStringList{QStringLiteral("set 0")});
        counter.setStep(1000000);
        hooked.calls.clear();
        int reached = 0;
        hooked.hookAt = 3;
        hooked.hook = [&] {
            ++reached;
            if (reached == 1) {
                expectStatusPanelsShown();   // the pointer still rests on Begin Cut
                saveScreenshot(mainWindow(), QStringLiteral("cutting-") + bar->parentWidget()->objectName());
                press(bar, 4);   // Pause Cut
                hooked.hookAt = 6;
            } else {
                press(bar, 2);   // Stop
            }
        };
        press(bar, 1);   // Begin Cut
        EXPECT_EQ(reached, 2);
        EXPECT_EQ(dialogs.messages(), QStringList{kPaused});
        const QList<uint8_t> steps = hooked.outBytes();
        EXPECT_GE(steps.size(), 6);
        EXPECT_LT(steps.size(), records(QStringLiteral("cut.ct1")).size());   // stopped early
        hooked.hook = nullptr;
        // What the cut left on screen (read-outs, status panels) still reads.
        const QStringList faults = layoutFaults(mainWindow());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        chooseMenu("file", "exit");
        flushDeletes();
        EXPECT_FALSE(mainWindowLoaded());
        EXPECT_EQ(wireCalls().last(), QStringLiteral("clr 0"));
    }

    // The three status panels, not a tool tip in their place.
    static void expectStatusPanelsShown() {
        MainWindow* main = mainWindow();
        EXPECT_EQ(main->StatusBar1->currentMessage(), QString());
        for (QWidget* panel : {main->PositionPanel, main->ProgressPanel, main->InfoPanel})
            EXPECT_TRUE(panel->isVisible()) << panel->objectName().toStdString();
    }

    QStringList wireCalls() const {
        QStringList out;
        for (const RecordingPort::Call& c : hooked.calls)
            if (c.port == 0x37A) out << c.op + QLatin1Char(' ') + QString::number(c.value);
        return out;
    }

    HookedPort hooked;
};
