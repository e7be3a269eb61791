/*
 * Checks the main window's position, progress and information panels from two sides: the pointer
 * hovering over tool-bar buttons must not replace them with a status-bar message, and
 * accessibility interfaces must report each panel's shown text. Each test starts the shell through
 * ShellTest, then drives it with simulated mouse moves or menu clicks.
 */
#include "platform/asxtoolbar.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/eventloopwait.h"
#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

namespace {

// Adds nothing to ShellTest; the tests rely on its start(), click() and setStatusPanel().
class StatusPanelsTest : public ShellTest {};

// The pointer resting on a tool-bar button shows its tool tip, never a text
// in place of the position, progress and information panels.
TEST_F(StatusPanelsTest, PointerOnAToolBarButtonLeavesThePanelsShown) {
    MainWindow* main = start();
    setStatusPanel(MainWindowLink::InfoPanel, QStringLiteral("2 delay points"));
    for (int index : {1, 3, 5}) {
        auto* button = qobject_cast<QToolButton*>(main->asxToolbar1->buttonWidget(index));
        ASSERT_NE(button, nullptr);
        // The spy proves the pointer really reached this button, so the checks below are not
        // passing vacuously.
        QSignalSpy hovered(button->defaultAction(), &QAction::hovered);
        // Resting first on another button (button 3 for index 1, button 1 otherwise) makes the
        // next move a fresh hover.
        QTest::mouseMove(main->asxToolbar1->buttonWidget(index == 1 ? 3 : 1));
        QTest::mouseMove(button);
        // Hover and status-tip events are posted, so they must be delivered before the panels are
        // read.
        QCoreApplication::processEvents();
        ASSERT_GE(hovered.count(), 1) << index;
        EXPECT_EQ(main->StatusBar1->currentMessage(), QString()) << index;
        for (QWidget* panel : {main->PositionPanel, main->ProgressPanel, main->InfoPanel})
            EXPECT_TRUE(panel->isVisible()) << index << " " << panel->objectName().toStdString();
        EXPECT_EQ(main->InfoPanel->text(), QStringLiteral("2 delay points"));
    }
}

// The panels as assistive tools and UI automation read them: the text the
// operator sees, from the first start on and after the Home Position is set.
TEST_F(StatusPanelsTest, AssistiveToolsReadThePanelsTexts) {
    MainWindow* main = start();
    auto readBy = [](QWidget* panel) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(panel);
        EXPECT_NE(read, nullptr);
        // An empty pair lets the comparisons below fail instead of dereferencing null.
        if (!read) return std::pair<QString, QString>();
        EXPECT_EQ(read->role(), QAccessible::StaticText);
        EXPECT_EQ(read->text(QAccessible::Name), panel->property("text").toString());
        return std::pair(read->text(QAccessible::Name), read->text(QAccessible::Value));
    };
    QWidget* position = main->StatusBar1->findChild<QWidget*>(QStringLiteral("PositionPanel"));
    ASSERT_NE(position, nullptr);
    const QString notSet = QStringLiteral("Home Position has not been Set");
    EXPECT_EQ(position->property("text").toString(), notSet);
    EXPECT_EQ(readBy(position), std::pair(notSet, notSet));

    click(QStringLiteral("SetHome"));
    // Lets the queued work from the click run, so the position panel holds the new text.
    letEventLoopWait();
    const QString home =
        QStringLiteral("X1, Y1 = 000.00000, 000.00000   X2, Y2 = 000.00000, 000.00000");
    EXPECT_EQ(readBy(position), std::pair(home, home));

    setStatusPanel(MainWindowLink::InfoPanel, QStringLiteral("2 delay points"));
    EXPECT_EQ(readBy(main->InfoPanel).second, QStringLiteral("2 delay points"));
    EXPECT_EQ(readBy(main->ProgressPanel).second, QString());
}

}  // namespace
