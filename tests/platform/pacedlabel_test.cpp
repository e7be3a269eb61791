#include "platform/pacedlabel.h"
#include "tests/support/eventloopwait.h"
#include <QAccessible>
#include <QChildEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QSignalSpy>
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

// The room a text needs in the panel: its width and the frame's.
int neededWidth(const PacedLabel* label, const QString& text) {
    const QMargins frame = label->contentsMargins();
    return QFontMetrics(label->font()).horizontalAdvance(text) + frame.left() + frame.right();
}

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

// Digits are not all of one width: those of another script are as many
// characters and narrower here, and the usual ones that follow them need
// more room again. The label asks for what the text it shows needs.
TEST(PacedLabel, ATextAsLongButOfOtherDigitsIsMeasured) {
    PanelWindow w;
    const QString thai = QStringLiteral("X1 = \u0E50\u0E50\u0E51.\u0E52\u0E55\u0E50\u0E50\u0E50");
    const QString latin = QStringLiteral("X1 = 001.25000");
    ASSERT_EQ(thai.size(), latin.size());
    ASSERT_LT(neededWidth(w.panel, thai), neededWidth(w.panel, latin));
    w.panel->setText(thai);
    letEventLoopWait();
    EXPECT_EQ(w.panel->minimumSizeHint().width(), neededWidth(w.panel, thai));
    w.panel->setText(latin);
    letEventLoopWait();
    EXPECT_EQ(w.panel->minimumSizeHint().width(), neededWidth(w.panel, latin));
    EXPECT_GE(w.panel->width(), w.panel->minimumSizeHint().width());
}

// What a screen reader or UI automation reads: the text property and a
// static text whose name and value are the text, read back at once; the
// change signal comes at the paint pace: the last text of a loop, and not
// at all for a text that came back to the one it last carried.
TEST(PacedLabel, ReadsAsALabelToPropertiesAndAssistiveTools) {
    PanelWindow w;
    QSignalSpy changes(w.panel, &PacedLabel::textChanged);

    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(w.panel);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::StaticText);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("X1 = 000.00000"));
    EXPECT_EQ(read->text(QAccessible::Value), QStringLiteral("X1 = 000.00000"));
    EXPECT_EQ(w.panel->property("text").toString(), QStringLiteral("X1 = 000.00000"));

    const int steps = 500;
    for (int i = 1; i <= steps; ++i) {
        const QString text = QStringLiteral("X1 = %1").arg(double(i) / 4000, 9, 'f', 5, QLatin1Char('0'));
        w.panel->setText(text);
        ASSERT_EQ(w.panel->property("text").toString(), text);
        ASSERT_EQ(read->text(QAccessible::Name), text);
        QCoreApplication::processEvents();
    }
    letEventLoopWait();
    ASSERT_GE(changes.count(), 1);
    // At the pace, not at each step (a step would have to take the whole
    // interval for this to fail).
    EXPECT_LT(changes.count(), steps);
    EXPECT_EQ(changes.last().at(0).toString(), QStringLiteral("X1 = 000.12500"));

    // Written through the property, and back before the next paint.
    changes.clear();
    EXPECT_TRUE(w.panel->setProperty("text", QStringLiteral("Home Position has not been Set")));
    w.panel->setText(QStringLiteral("X1 = 000.12500"));
    letEventLoopWait();
    EXPECT_EQ(changes.count(), 0);

    // A name given for the panel is its name; the value stays the text.
    w.panel->setAccessibleName(QStringLiteral("Position"));
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Position"));
    EXPECT_EQ(read->text(QAccessible::Value), QStringLiteral("X1 = 000.12500"));
}
