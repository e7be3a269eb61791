/*
 * Drives the shell through a full home cycle, starting from a settings file written before
 * start(). After each step it checks the text of the position panel, the waypoint file and the
 * progress panel. The fixture's click, window accessors and dialog recorder carry every step.
 */
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "motion/waypointeditor.h"
#include "motion/singleaxisjogwindow.h"
#include "motion/movewindow.h"
#include "tests/shell/shellfixture.h"
#include <QLineEdit>
#include <QPushButton>

namespace {

const QByteArray defaultSettings =
    "0,#TRUE#,#FALSE#,\"0\",0,\"0\",\"0\",\"4000\",\"300\",\"300\",\"Pin 2\",\"Pin 3\",\"Pin 4\","
    "\"Pin 5\",\"Pin 6\",\"Pin 7\",\"Pin 8\",\"Pin 9\",\"Not Used\",\"378h\",#TRUE#,#FALSE#,1,0,0,"
    "0,0,\"0\"\r\n";

// Position panel text once every axis reads zero. It is checked both after Set Home and after
// Return Home, so both must produce exactly this string.
const QString atHome = QStringLiteral("X1, Y1 = 000.00000, 000.00000   X2, Y2 = 000.00000, 000.00000");

// The operator's round trip through the menus and windows: set Home, jog
// away, store a waypoint, go Home, go back to the waypoint.
TEST_F(ShellTest, HomeJogWaypointAndBackEndWhereTheyStarted) {
    writeProgramFile(QStringLiteral("settings.txt"), defaultSettings);
    start();
    // These asserts stop the test early if the settings file was not read, since every distance
    // checked below depends on these values.
    ASSERT_EQ(ms().Port.DataPort, 0x378);
    ASSERT_EQ(ms().Values.StepsPerInch, 4000);

    click(QStringLiteral("SetHome"));
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel), atHome);

    SingleAxisJogWindow* jog = singleAxisJogWindow();
    jog->Text1->setText(QStringLiteral(".125"));
    jog->Text4->setText(QStringLiteral(".25"));
    jog->Command2->click();   // X1 Back
    jog->Command9->click();   // Y2 Down
    // The .125 step on X1 shows as 000.12500 and the .25 step down on Y2 shows as -000.25000; the
    // other two axes stay at zero.
    const QString away = QStringLiteral("X1, Y1 = 000.12500, 000.00000   X2, Y2 = 000.00000, -000.25000");
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel), away);

    click(QStringLiteral("SetWayPoint1"));
    WaypointEditor* editor = waypointEditor();
    editor->Form_Activate();
    editor->Select();
    editor->Done();
    // The stored waypoint repeats the away position: .125 first and -.25 fourth, with the other
    // six fields zero.
    EXPECT_EQ(readProgramFile(QStringLiteral("waypoint.txt")), QByteArray(".125,0,0,-.25,0,0,0,0\r\n"));

    click(QStringLiteral("ReturnHome"));
    ASSERT_EQ(ms().Plan.MovePlanLength, 1000);
    returnHomeWindow()->Command1->click();
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel), atHome);
    EXPECT_EQ(statusPanel(MainWindowLink::ProgressPanel), QStringLiteral("Return to Home Position Complete..."));

    click(QStringLiteral("MoveWayPoint1"));
    wayPoint1MoveWindow()->Command1->click();
    EXPECT_EQ(statusPanel(MainWindowLink::PositionPanel), away);
    // The joined messages are printed on failure, so an unexpected dialog shows its text.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
}

}  // namespace
