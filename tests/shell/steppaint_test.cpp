#include "machine/mainwindowlink.h"
#include "motion/singleaxisjogwindow.h"
#include "shell/mainmenu.h"
#include "tests/shell/operatorsteps.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/eventloopwait.h"
#include <QMdiArea>
#include <QPushButton>
#include <QStatusBar>

namespace {

const QByteArray defaultSettings =
    "0,#TRUE#,#FALSE#,\"0\",0,\"0\",\"0\",\"4000\",\"300\",\"300\",\"Pin 2\",\"Pin 3\",\"Pin 4\","
    "\"Pin 5\",\"Pin 6\",\"Pin 7\",\"Pin 8\",\"Pin 9\",\"Not Used\",\"378h\",#TRUE#,#FALSE#,1,0,0,"
    "0,0,\"0\"\r\n";

// Every event the program delivers while it is installed, by kind and
// receiver.
class EventLog : public QObject {
public:
    QStringList seen;
    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
        case QEvent::DeferredDelete:
        case QEvent::Paint:
            seen << QStringLiteral("%1 %2").arg(int(event->type())).arg(receiver->objectName());
            break;
        default: break;
        }
        return false;
    }
    int count(QEvent::Type type, const QString& receiver = {}) const {
        const QString prefix = QString::number(int(type)) + QLatin1Char(' ');
        int n = 0;
        for (const QString& s : seen)
            n += s.startsWith(prefix) && (receiver.isEmpty() || s.mid(prefix.size()) == receiver);
        return n;
    }
};

// A jog with the Home Position set writes the position at every step; the
// main window neither lays itself out nor animates its tool bar and client
// area for it, and shows the last position when the jog ends.
TEST_F(ShellTest, AJogsPositionsCostNoLayoutAndTheLastIsShown) {
    writeProgramFile(QStringLiteral("settings.txt"), defaultSettings);
    MainWindow* main = start();
    chooseMenu("HomeControl", "SetHome");
    press(mainMenu()->Command2);   // Single Axis Control
    SingleAxisJogWindow* jog = singleAxisJogWindow();
    ASSERT_TRUE(jog->isFormVisible());
    type(jog->Text1, QStringLiteral(".01"));
    press(jog->Command2);   // X1 Back: the first jog lays out what it shows first
    letEventLoopWait();

    type(jog->Text1, QStringLiteral(".05"));   // 200 steps
    letEventLoopWait();
    EventLog log;
    qApp->installEventFilter(&log);
    press(jog->Command2);
    qApp->removeEventFilter(&log);
    const QString there = QStringLiteral("X1, Y1 = 000.06000, 000.00000   X2, Y2 = 000.00000, 000.00000");
    EXPECT_EQ(main->PositionPanel->text(), there);
    for (const char* name : {"FrmMain", "StatusBar1", "PositionPanel", "mdiArea", "asxToolbar1"})
        EXPECT_EQ(log.count(QEvent::LayoutRequest, QString::fromLatin1(name)), 0) << name;
    EXPECT_EQ(log.count(QEvent::ChildAdded), 0) << log.seen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(log.count(QEvent::DeferredDelete), 0);
    EXPECT_LT(log.count(QEvent::Paint, QStringLiteral("PositionPanel")), 200);

    letEventLoopWait();
    EXPECT_EQ(main->PositionPanel->paintedText(), there);
}

}  // namespace
