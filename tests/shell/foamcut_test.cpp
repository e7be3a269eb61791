/*
 * Runs one foam cut through the main menu from start to finish. Machine setup sets the steps per
 * inch, a vertical lead-in that continues downward on the way out, and the hot-wire pin. The
 * concentric calculator fills the foam setup, and the foam generator writes the cut files from two
 * .cor shapes. The foam cut window then runs the cut on the recording port. Each stage reads what
 * the stage before it left in the machine state or the program folder, so the steps must run in
 * this order.
 */
#include "cutgen/foamgenerator.h"
#include "cutrun/foamcutwindow.h"
#include "machine/currency.h"
#include "machine/setupwindow.h"
#include "machine/machinestate.h"
#include "platform/asxtoolbar.h"
#include "shapes/concentric.h"
#include "shapes/foamsetupwindow.h"
#include "shell/mainmenu.h"
#include "tests/shell/cutcycle.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The machine as first installed: 4000 steps per inch, no lead-in, no hot
// wire.
const QByteArray installedSettings =
    "0,#TRUE#,#FALSE#,\"0\",0,\"0\",\"0\",\"4000\",\"300\",\"300\",\"Pin 2\",\"Pin 3\",\"Pin 4\","
    "\"Pin 5\",\"Pin 6\",\"Pin 7\",\"Pin 8\",\"Pin 9\",\"Not Used\",\"378h\",#TRUE#,#FALSE#,1,0,0,"
    "0,0,\"0\"\r\n";

// Six points each: five segments.
const QByteArray leftShape = "1 0\r\n.7 .1\r\n.3 .1\r\n0 0\r\n.3 -.1\r\n1 0\r\n";
// The right shape differs from the left only in its inner points. Both have six points, which the
// generator turns into the five count records checked below.
const QByteArray rightShape = "1 0\r\n.6 .12\r\n.2 .1\r\n0 0\r\n.4 -.1\r\n1 0\r\n";

using FoamCutTest = CutCycleTest;

// A foam shape after the operator changed the machine setup: the new
// steps per inch, a vertical lead-in that goes on down on the way out and
// the hot wire on pin 1 all reach the cut.
TEST_F(FoamCutTest, MachineSetupThenConcentricShapeGeneratedAndCut) {
    // settings.txt and the shapes are written before start(), so the program starts at 4000 steps
    // per inch.
    writeProgramFile(QStringLiteral("settings.txt"), installedSettings);
    writeProgramFile(QStringLiteral("left.cor"), leftShape);
    writeProgramFile(QStringLiteral("right.cor"), rightShape);
    start();
    ASSERT_EQ(ms().Values.StepsPerInch, 4000);

    mainMenu()->Command1->click();
    SetupWindow* machine = setupWindow();
    ASSERT_TRUE(machine->isFormVisible());
    machine->steps_per_inch->setText(QStringLiteral("100"));
    machine->lead_in->click();
    machine->vertical->click();
    machine->lead_in_amount->setText(QStringLiteral(".03"));
    machine->lead_out->click();   // no reversal: the lead-out goes on down
    machine->enable->setCurrentText(QStringLiteral("Pin 1"));
    // Toolbar button 2 is Done: it saves settings.txt, updates the machine state and hides the
    // window.
    machine->asxToolbar1_ButtonClick(2);   // Done
    ASSERT_FALSE(machine->isFormVisible());
    EXPECT_EQ(ms().Values.StepsPerInch, 100);
    // The record's first fields now differ from the installed "0,#TRUE#,#FALSE#,\"0\"", and the
    // fourth field holds the .03 lead-in amount.
    EXPECT_TRUE(readProgramFile(QStringLiteral("settings.txt")).startsWith("1,#FALSE#,#TRUE#,\".03\","));

    // Setup through the concentric calculator, 8 in/min.
    mainMenu()->Command5->click();
    FoamSetupWindow* setup = foamSetupWindow();
    ASSERT_TRUE(setup->isFormVisible());
    setup->asxToolbar1_ButtonClick(1);
    Concentric* calc = concentric();
    ASSERT_TRUE(calc->isFormVisible());
    calc->Text9->setText(QStringLiteral("1.5"));
    calc->Text10->setText(QStringLiteral("1"));
    calc->Text11->setText(QStringLiteral(".25"));
    calc->Text1->setText(QStringLiteral("10"));
    calc->Text14->setText(QStringLiteral("12"));
    calc->Text3->setText(QStringLiteral("1"));
    calc->asxToolbar1_ButtonClick(1);
    calc->asxToolbar1_ButtonClick(2);
    // After the calculator's buttons 1 and 2, the foam setup's two fields must hold the
    // calculator's results.
    EXPECT_EQ(setup->Text2->text(), calc->Text12->text());
    EXPECT_EQ(setup->Text3->text(), calc->Text13->text());
    setup->Text10->setText(QStringLiteral("8"));
    setup->Command2->click();
    EXPECT_EQ(ms().Timing.CutSpeed, Currency::fromInt(8));

    mainMenu()->Command6->click();
    FoamGenerator* gen = foamGenerator();
    ASSERT_TRUE(gen->isFormVisible());
    EXPECT_EQ(gen->Text6->text(), setup->Text2->text());
    EXPECT_EQ(gen->Text7->text(), setup->Text3->text());
    // The dialog answers are used in the order asked: the left shape for Command2, the right shape
    // for Command3, then the save name for Generate.
    dialogs.files = {path(QStringLiteral("left.cor")), path(QStringLiteral("right.cor")),
                     path(QStringLiteral("shape.ct1"))};
    gen->Command2->click();
    gen->Command3->click();
    gen->asxToolbar1_ButtonClick(1);
    ASSERT_TRUE(dialogs.messages().isEmpty()) << shownMessages().toStdString();
    // The generator's saved copy shape.ct1 is byte for byte the working cut.ct1.
    EXPECT_EQ(readProgramFile(QStringLiteral("shape.ct1")), readProgramFile(QStringLiteral("cut.ct1")));
    const QList<int> cut = records(QStringLiteral("cut.ct1"));
    const QList<int> counts = records(QStringLiteral("cut_cnt.ct2"));
    ASSERT_EQ(counts.size(), 5);
    // The last count record equals the number of cut records, so the counts are cumulative totals
    // per segment.
    EXPECT_EQ(counts.last(), cut.size());
    EXPECT_GT(cut.size(), 100);
    gen->asxToolbar1_ButtonClick(7);

    port.calls.clear();
    mainMenu()->Command7->click();
    FoamCutWindow* run = foamCutWindow();
    ASSERT_TRUE(run->isFormVisible());
    EXPECT_EQ(run->LeftProfilePoints.size(), 6u);
    run->asxToolbar1_ButtonClick(3);
    EXPECT_EQ(wireCalls(), QStringList{QStringLiteral("set 0")});
    counter.setStep(1000000);
    run->asxToolbar1_ButtonClick(1);
    ASSERT_TRUE(dialogs.messages().isEmpty()) << shownMessages().toStdString();
    const StepPatternTable& p = ms().Patterns;
    const int down = p.Y1DownStep + p.Y2DownStep;
    EXPECT_EQ(down, 8 + 128);   // step pins 5 and 9
    // A lead-in of .03 in at 100 steps per inch is 3 steps. Each step is the byte 8 + 128 = 136,
    // both Y axes going down together. Three of them come before the cut and three after.
    QList<int> expected = QList<int>(3, down);
    expected += cut;
    expected += QList<int>(3, down);
    EXPECT_EQ(dataBytes(), expected);

    run->close();
    flushDeletes();
    EXPECT_FALSE(foamCutWindowLoaded());
    // Closing the window and deleting it clears the hot-wire pin that button 3 had set.
    EXPECT_EQ(wireCalls(), (QStringList{QStringLiteral("set 0"), QStringLiteral("clr 0")}));
}

}  // namespace
