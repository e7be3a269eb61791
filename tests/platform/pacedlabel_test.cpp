#include "platform/pacedlabel.h"
#include "tests/support/eventloopwait.h"
#include <QChildEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

// Counts what reaches the watched widgets: layout requests, children coming
// and going, and paints of the label.
class Watch : public QObject {
public:
    int layoutRequests = 0;
    int childEvents = 0;
    int paints = 0;
    QObject* label = nullptr;
    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
        case QEvent::LayoutRequest: ++layoutRequests; break;
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved: ++childEvents; break;
        case QEvent::Paint: paints += receiver == label; break;
        default: break;
        }
        return false;
    }
};

// A status panel as the main window has it: a label with a stretch in a
// window's status bar, beside another.
struct PanelWindow {
    QMainWindow window;
    PacedLabel* panel = new PacedLabel;
    PanelWindow() {
        panel->setFrameShape(QFrame::Panel);
        window.statusBar()->addWidget(panel, 3);
        window.statusBar()->addWidget(new PacedLabel(QStringLiteral("other")), 1);
        window.resize(800, 200);
        window.show();
        panel->setText(QStringLiteral("X1 = 000.00000"));
        letEventLoopWait();
    }
};

}  // namespace

// A loop writes the text at every step: each write reads back at once, a
// text of the size it had asks for no layout and makes no object, and the
// screen shows the last one once the event loop waits.
TEST(PacedLabel, EveryStepsTextIsThereAtOnceWithoutLayoutAndTheLastIsPainted) {
    PanelWindow w;
    Watch watch;
    watch.label = w.panel;
    qApp->installEventFilter(&watch);
    const int steps = 500;
    for (int i = 1; i <= steps; ++i) {
        const QString text = QStringLiteral("X1 = %1").arg(double(i) / 4000, 9, 'f', 5, QLatin1Char('0'));
        w.panel->setText(text);
        ASSERT_EQ(w.panel->text(), text);
        QCoreApplication::processEvents();   // the loop's one event pass per step
    }
    EXPECT_EQ(watch.layoutRequests, 0);
    EXPECT_EQ(watch.childEvents, 0);
    // Painted at the pace, not at each step (a step would have to take the
    // whole interval for this to fail).
    EXPECT_LT(watch.paints, steps);
    letEventLoopWait();
    qApp->removeEventFilter(&watch);
    EXPECT_EQ(w.panel->paintedText(), QStringLiteral("X1 = 000.12500"));
}

// A text of another size is another matter: the bar makes room for it, and
// a text of the same length but other letters is measured again.
TEST(PacedLabel, ATextOfAnotherSizeIsLaidOutAgain) {
    PanelWindow w;
    const int before = w.panel->minimumSizeHint().width();
    w.panel->setText(QStringLiteral("Home Position has not been Set"));
    letEventLoopWait();
    EXPECT_GT(w.panel->minimumSizeHint().width(), before);
    EXPECT_GE(w.panel->width(), w.panel->minimumSizeHint().width());
    w.panel->setText(QStringLiteral("iiiiiiiiiiiiii"));
    letEventLoopWait();
    w.panel->setText(QStringLiteral("WWWWWWWWWWWWWW"));
    letEventLoopWait();
    EXPECT_GE(w.panel->width(), w.panel->minimumSizeHint().width());
    EXPECT_GT(w.panel->minimumSizeHint().width(), QFontMetrics(w.panel->font()).horizontalAdvance("iiiiiiiiiiiiii"));
    EXPECT_EQ(w.panel->paintedText(), QStringLiteral("WWWWWWWWWWWWWW"));
}
