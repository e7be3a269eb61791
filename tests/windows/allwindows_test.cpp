#include "machine/windowregistry.h"
#include "platform/asxtoolbar.h"
#include "shapes/wingsetupwindow.h"
#include "shell/mainmenu.h"
#include "shell/programinfo.h"
#include "tests/shell/cutcycle.h"
#include "tests/support/operatorclick.h"
#include "tests/windows/screenshot.h"
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <functional>
#include <map>

// Every window of both programs, opened the way the operator opens it, on
// the screen the test program runs on (CTest runs it on 1280x800 and on
// 1024x768), must open at its place with its frame and title-bar buttons
// inside the visible client area (a top-level window: inside the screen)
// wherever it fits there, and show every shown control at a usable size
// where it can be seen.
namespace {

bool sameIcon(const QIcon& a, const QIcon& b) {
    return !a.isNull() && a.pixmap(32).toImage() == b.pixmap(32).toImage();
}

QString screenText() {
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

class AllWindowsTest : public CutCycleTest {
protected:
    // The buttons and menu items that open a window; a window that has none
    // here opens as every menu opens it, through the window registry.
    std::map<QString, std::function<void()>> routes() {
        auto viaMainMenu = [this](QPushButton* MainMenu::*button) {
            return [this, button] {
                click(QStringLiteral("OpenMainMenu"));
                EXPECT_TRUE(clickAsOperator(mainMenu()->*button));
            };
        };
        auto menu = [this](const char* item) { return [this, item] { click(QString::fromLatin1(item)); }; };
        return {
            {QStringLiteral("Form5"), menu("OpenMainMenu")},
            {QStringLiteral("Form19"), menu("OpenNotes")},
            {QStringLiteral("script"), menu("CuttingScript")},
            {QStringLiteral("ppMonitor"), menu("OpenMonitor")},
            {QStringLiteral("frmAbout"), menu("OpenAbout")},
            {QStringLiteral("Form9"), viaMainMenu(&MainMenu::Command1)},
            {QStringLiteral("Form6"), viaMainMenu(&MainMenu::Command3)},
            {QStringLiteral("Form14"), viaMainMenu(&MainMenu::Command4)},
            {QStringLiteral("Form10"), viaMainMenu(&MainMenu::Command8)},
            {QStringLiteral("Form12"), viaMainMenu(&MainMenu::Command5)},
            {QStringLiteral("Form1"), viaMainMenu(&MainMenu::Command6)},
            {QStringLiteral("Form11"), viaMainMenu(&MainMenu::Command7)},
            {QStringLiteral("Form3"), viaMainMenu(&MainMenu::Command2)},
            {QStringLiteral("Form4"), viaMainMenu(&MainMenu::Command10)},
            {QStringLiteral("Form15"), viaMainMenu(&MainMenu::Command13)},
        };
    }

    // Windows whose controls change while they are open: each state is
    // reached by the operator's click and checked again.
    std::map<QString, std::vector<std::pair<QString, std::function<void()>>>> laterStates() {
        auto toolbarButton = [](int index) {
            return [index] { EXPECT_TRUE(clickAsOperator(wingSetupWindow()->asxToolbar1->buttonWidget(index))); };
        };
        return {{QStringLiteral("Form6"),
                 {{QStringLiteral("tapered"), toolbarButton(1)}, {QStringLiteral("constant chord"), toolbarButton(2)}}}};
    }

    FormBase* openAsOperator(const QString& name) {
        const auto open = routes();
        if (const auto route = open.find(name); route != open.end())
            route->second();
        else
            showWindow(name);
        QCoreApplication::processEvents();
        return window(name);
    }

    // The window alone, and a child window also where it opened inside the
    // main window, as the operator sees it.
    static void saveInPlace(FormBase* form, const QString& name) {
        saveScreenshot(form->frame(), name);
        if (form->frame() != form) saveScreenshot(mainWindow(), name + QStringLiteral(" in place"));
    }

    void expectUsable(const QString& what, QWidget* window) {
        QCoreApplication::processEvents();
        const QStringList faults = layoutFaults(window);
        EXPECT_TRUE(faults.isEmpty()) << what.toStdString() << " on " << screenText().toStdString()
                                      << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    }
};

TEST_F(AllWindowsTest, MainWindowFitsTheScreen) {
    start();
    expectUsable(QStringLiteral("FrmMain"), mainWindow());
    saveScreenshot(mainWindow(), QStringLiteral("main-window"));
    EXPECT_TRUE(sameIcon(mainWindow()->windowIcon(), programIcon()));
}

// The cut windows and the delay point picker size themselves to fill the
// client area: frame and all, they fit it without a scroll bar.
TEST_F(AllWindowsTest, WindowsThatFillTheClientAreaFitItWithoutScrolling) {
    start();
    for (const char* name : {"Form10", "Form11", "DelayForm"}) {
        SCOPED_TRACE(name);
        FormBase* form = openAsOperator(QString::fromLatin1(name));
        ASSERT_TRUE(form->isFormVisible());
        QMdiArea* area = mainWindow()->mdiArea;
        EXPECT_TRUE(area->viewport()->rect().contains(form->frame()->geometry()))
            << "client " << area->viewport()->width() << "x" << area->viewport()->height() << ", frame "
            << form->frame()->width() << "x" << form->frame()->height();
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
        form->unloadForm();
        flushDeletes();
    }
}

TEST_F(AllWindowsTest, EveryWindowOfWirebenchOpensUsable) {
    start();
    const auto states = laterStates();
    for (const QString& name : registeredWindows()) {
        SCOPED_TRACE(name.toStdString());
        FormBase* form = openAsOperator(name);
        dialogs.shown.clear();
        ASSERT_NE(form, nullptr);
        if (!form->isFormVisible()) {
            ADD_FAILURE() << name.toStdString() << " did not open";
            continue;
        }
        expectUsable(name, form);
        EXPECT_TRUE(sameIcon(form->frame()->windowIcon(), programIcon())) << name.toStdString();
        saveInPlace(form, name);
        if (const auto later = states.find(name); later != states.end())
            for (const auto& [state, reach] : later->second) {
                reach();
                expectUsable(name + QLatin1Char(' ') + state, form);
                saveInPlace(form, name + QLatin1Char(' ') + state);
            }
        form->unloadForm();
        flushDeletes();
    }
}

}  // namespace
