/*
 * Checks the main window and its link object. It compares menu names, captions, separators and
 * check marks against a table, then covers toolbar buttons and separator clicks, the View toggles,
 * the status panels, menu enabling, MDI child wrapping and the order of activation calls. Each
 * test starts the shell through the ShellTest fixture. Forms passed to registerProbes write their
 * activation and deactivation to the fixture's log.
 */
#include "machine/mainwindowlink.h"
#include "platform/asxtoolbar.h"
#include "shell/mainmenu.h"
#include "tests/shell/shellfixture.h"
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace {
// One expected top-level menu: the QMenu's object name, the caption of its menu-bar action, and
// its items in order.
struct ExpectedMenu {
    QString name;
    QString caption;
    QList<QPair<QString, QString>> items;   // name, caption ("-" separator)
};
}

TEST_F(ShellTest, MenusHaveTheirNamesCaptionsSeparatorsAndCheckMarks) {
    MainWindow* main = start();
    // Every menu and item in order. A caption of "-" marks a separator, whose object name is still
    // checked.
    const QList<ExpectedMenu> expected = {
        {"file", "File",
         {{"OpenMainMenu", "Open Main Menu"}, {"file1", "-"}, {"LoadCutFile", "Load a Cut File"},
          {"break84", "-"}, {"SaveCutFile", "Save a Cut File"}, {"break85", "-"},
          {"PrintForm", "Print"}, {"break86", "-"}, {"exit", "Exit"}}},
        {"HomeControl", "Home Control",
         {{"SetHome", "Set Home Position"}, {"ReturnHome", "Return to Home Position"},
          {"breakhome1", "-"}, {"SetWayPoint1", "Set WayPoint #1"},
          {"MoveWayPoint1", "Move to WayPoint #1"}, {"DisplayWayPoint1", "Display WayPoint #1"},
          {"breakhome2", "-"}, {"SetWayPoint2", "Set WayPoint #2"},
          {"MoveWayPoint2", "Move to WayPoint #2"}, {"DisplayWayPoint2", "Display WayPoint #2"}}},
        {"ViewMenu", "View", {{"ViewStatusBar", "View Status Bar"}, {"ViewToolbar", "View Toolbar"}}},
        {"ViewNotes", "Notes", {{"OpenNotes", "Open Note Pad"}}},
        {"mnuScripts", "Scripts", {{"CuttingScript", "Build/Run Cutting Script"}}},
        {"help", "Help",
         {{"OpenHelp", "Open Help"}, {"OpenWebsite", "Cordane Website"},
          {"OpenSupport", "Cordane Online Support"}, {"help1", "-"},
          {"OpenMonitor", "Parallel Port Output Explained"},
          {"ViewPort", "View Parallel Port Activity"}, {"break24", "-"}, {"OpenAbout", "About"}}},
    };
    const QList<QAction*> bar = main->menuBar()->actions();
    // The counts are asserted before indexing, so a missing or extra menu fails here instead of
    // reading past the table.
    ASSERT_EQ(bar.size(), expected.size());
    for (int m = 0; m < expected.size(); ++m) {
        // Labels each failure inside the loop with the menu it came from.
        SCOPED_TRACE(expected[m].name.toStdString());
        QMenu* menu = bar[m]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), expected[m].name);
        EXPECT_EQ(bar[m]->text(), expected[m].caption);
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), expected[m].items.size());
        for (int i = 0; i < items.size(); ++i) {
            const auto& [name, caption] = expected[m].items[i];
            EXPECT_EQ(items[i]->objectName(), name);
            if (caption == QLatin1String("-")) {
                EXPECT_TRUE(items[i]->isSeparator()) << name.toStdString();
            } else {
                EXPECT_FALSE(items[i]->isSeparator()) << name.toStdString();
                EXPECT_EQ(items[i]->text(), caption);
            }
            // At start, only the two View items carry a check mark; every other item must be
            // unchecked.
            const bool checked = name == QLatin1String("ViewStatusBar") || name == QLatin1String("ViewToolbar");
            EXPECT_EQ(items[i]->isChecked(), checked) << name.toStdString();
        }
    }
}

// Toolbar indexes start at 1. The real buttons sit at 1, 3 and 5, and each is followed by a
// separator at 2, 4 and 6.
TEST_F(ShellTest, ToolbarHasSixButtonsAndItsSeparatorsDoNothing) {
    MainWindow* main = start();
    AsxToolbar* bar = main->asxToolbar1;
    ASSERT_EQ(bar->ButtonCount(), 6);
    struct Button { int index; const char* caption; const char* key; const char* tip; };
    for (const Button& b : {Button{1, "Load Cut File", "LoadCutFile", "Load a Cut File"},
                            Button{3, "Save Cut File", "save", "save"},
                            Button{5, "Print Active Screen", "print", "Print Active Form"}}) {
        EXPECT_FALSE(bar->ButtonIsSeparator(b.index));
        EXPECT_EQ(bar->ButtonCaption(b.index), QString::fromLatin1(b.caption));
        EXPECT_EQ(bar->ButtonKey(b.index), QString::fromLatin1(b.key));
        EXPECT_EQ(bar->ButtonToolTip(b.index), QString::fromLatin1(b.tip));
    }
    for (int separator : {2, 4, 6}) EXPECT_TRUE(bar->ButtonIsSeparator(separator));

    // Clicking a separator index goes through the same handler as a button but must show no
    // dialog.
    for (int separator : {2, 4, 6}) main->asxToolbar1_ButtonClick(separator);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // Button 5 does reach the printer, so the silence above is no accident.
    main->asxToolbar1_ButtonClick(5);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("printer"));
}

// For each View item, the first click hides the bar and clears the check, and the second click
// shows the bar and sets the check again.
TEST_F(ShellTest, ViewTogglesTwiceReturnToVisibleWithCheckMark) {
    MainWindow* main = start();
    const QList<QPair<QString, QWidget*>> toggles = {{"ViewStatusBar", main->StatusBar1},
                                                      {"ViewToolbar", main->asxToolbar1}};
    for (const auto& [item, bar] : toggles) {
        SCOPED_TRACE(item.toStdString());
        click(item);
        EXPECT_TRUE(bar->isHidden());
        EXPECT_FALSE(main->menuItem(item)->isChecked());
        click(item);
        EXPECT_FALSE(bar->isHidden());
        EXPECT_TRUE(main->menuItem(item)->isChecked());
    }
}

// Every call goes through the link object, not the window, and the test confirms the window's own
// widgets change.
TEST_F(ShellTest, MainWindowLinkReachesPanelsMenusToolbarAndClientArea) {
    MainWindow* main = start();
    EXPECT_EQ(&mainWindowLink(), static_cast<MainWindowLink*>(main));

    setStatusPanel(MainWindowLink::ProgressPanel, QStringLiteral("Step 3 of 9"));
    setStatusPanel(MainWindowLink::InfoPanel, QStringLiteral("2 delay points"));
    EXPECT_EQ(main->ProgressPanel->text(), QStringLiteral("Step 3 of 9"));
    EXPECT_EQ(main->InfoPanel->text(), QStringLiteral("2 delay points"));
    // statusPanel reads back through the link what setStatusPanel wrote.
    EXPECT_EQ(statusPanel(MainWindowLink::InfoPanel), QStringLiteral("2 delay points"));

    mainWindowLink().setHomeControlEnabled(false);
    EXPECT_FALSE(main->menu(QStringLiteral("HomeControl"))->menuAction()->isEnabled());
    mainWindowLink().setHomeControlEnabled(true);
    EXPECT_TRUE(main->menu(QStringLiteral("HomeControl"))->menuAction()->isEnabled());

    mainWindowLink().setToolbarVisible(false);
    EXPECT_TRUE(main->asxToolbar1->isHidden());
    mainWindowLink().setToolbarVisible(true);
    EXPECT_FALSE(main->asxToolbar1->isHidden());

    // The check mark of Set Home follows the Home Position, not the click.
    mainWindowLink().setSetHomeChecked(true);
    click(QStringLiteral("SetHome"));
    EXPECT_TRUE(mainWindowLink().isSetHomeChecked());
    mainWindowLink().setSetHomeChecked(false);
    click(QStringLiteral("SetHome"));
    EXPECT_FALSE(mainWindowLink().isSetHomeChecked());

    // The client size the link reports is the viewport of the MDI area, not the whole window.
    EXPECT_EQ(mainWindowLink().clientSize(), main->mdiArea->viewport()->size());

    // A child is wrapped once, and its frame goes with it when it closes.
    registerProbes({QStringLiteral("Form3")});
    FormBase* child = window(QStringLiteral("Form3"));
    child->showForm();
    child->showForm();
    // The second showForm adds no frame: the Main Menu's frame and Form3's frame make two
    // sub-windows.
    EXPECT_EQ(main->mdiArea->subWindowList().size(), 2);   // Main Menu and Form3
    auto* frame = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    ASSERT_NE(frame, nullptr);
    // The frame is deleted with the child when it closes.
    EXPECT_TRUE(frame->testAttribute(Qt::WA_DeleteOnClose));

    // Destroying the main window gives the link back to the recorder.
    unloadAllForms();
    // The forms are unloaded before the main window is deleted. Only the old address is compared
    // afterwards; it is never dereferenced.
    delete main;
    EXPECT_NE(&mainWindowLink(), static_cast<MainWindowLink*>(main));
}

// Each switch to another child sends deactivate to the one being left before activate to the one
// being shown. Showing Form3 again after Form4 activates it again.
TEST_F(ShellTest, ChildWindowsHearActivationAndDeactivation) {
    MainWindow* main = start();
    registerProbes({QStringLiteral("Form3"), QStringLiteral("Form4")});
    showWindow(QStringLiteral("Form3"));
    showWindow(QStringLiteral("Form4"));
    showWindow(QStringLiteral("Form3"));
    EXPECT_EQ(log, (QStringList{"Form3 activate", "Form3 deactivate", "Form4 activate",
                                "Form4 deactivate", "Form3 activate"}));
    // The Main Menu places itself in the corner each time it is activated.
    mainMenu()->frame()->move(200, 150);
    showWindow(QStringLiteral("Form5"));
    // The corner is 10 twips from each edge, converted separately for each axis with the Main
    // Menu's metrics. After Form5 is shown, the Main Menu is the active child.
    EXPECT_EQ(mainMenu()->frame()->pos(),
              QPoint(twipsToPixelsX(10, mainMenu()), twipsToPixelsY(10, mainMenu())));
    EXPECT_EQ(main->activeChild(), mainMenu());
}
