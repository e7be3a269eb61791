#include "platform/asxtoolbar.h"
#include "tests/shell/shellfixture.h"
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

namespace {

class StatusPanelsTest : public ShellTest {};

// The pointer resting on a tool-bar button shows its tool tip, never a text
// in place of the position, progress and information panels.
TEST_F(StatusPanelsTest, PointerOnAToolBarButtonLeavesThePanelsShown) {
    MainWindow* main = start();
    setStatusPanel(MainWindowLink::InfoPanel, QStringLiteral("2 delay points"));
    for (int index : {1, 3, 5}) {
        auto* button = qobject_cast<QToolButton*>(main->asxToolbar1->buttonWidget(index));
        ASSERT_NE(button, nullptr);
        QSignalSpy hovered(button->defaultAction(), &QAction::hovered);
        QTest::mouseMove(main->asxToolbar1->buttonWidget(index == 1 ? 3 : 1));
        QTest::mouseMove(button);
        QCoreApplication::processEvents();
        ASSERT_GE(hovered.count(), 1) << index;
        EXPECT_EQ(main->StatusBar1->currentMessage(), QString()) << index;
        for (QWidget* panel : {main->PositionPanel, main->ProgressPanel, main->InfoPanel})
            EXPECT_TRUE(panel->isVisible()) << index << " " << panel->objectName().toStdString();
        EXPECT_EQ(main->InfoPanel->text(), QStringLiteral("2 delay points"));
    }
}

}  // namespace
