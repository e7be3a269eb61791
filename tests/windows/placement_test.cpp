#include "machine/setupwindow.h"
#include "platform/asxtoolbar.h"
#include "shapes/wingsetupwindow.h"
#include "shell/mainmenu.h"
#include "shell/noteswindow.h"
#include "shell/wiringtroubleshooter.h"
#include "tests/shell/operatorsteps.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/operatorclick.h"
#include "tests/windows/screenshot.h"
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

// Where windows open, on the screen the test program runs on (1280x800 and
// 1024x768): inside the client area or the screen wherever they fit.
namespace {

class PlacementTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        start();
    }
    static QMdiArea* area() { return mainWindow()->mdiArea; }
    // The operator's click, then the events it posted (placement and
    // scrolling happen in them).
    static void press(QWidget* control) {
        ::press(control);
        QCoreApplication::processEvents();
    }
    static void expectNoFaults(QWidget* window, const char* when) {
        QCoreApplication::processEvents();
        const QStringList faults = layoutFaults(window);
        EXPECT_TRUE(faults.isEmpty()) << when << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    }
    // Rows of a frame's boxes: the distance from one box to the next.
    static int rowPitch(const QLineEdit* upper, const QLineEdit* lower) { return lower->y() - upper->y(); }
};

// The wing setup opens at a tenth of the client width and 0.15 of its
// height, moved left and up only as far as it takes to fit; choosing a
// style keeps it inside, and going back to the constant-chord style lays
// the tapered frame's rows out as before and gives the window its size
// back.
TEST_F(PlacementTest, WingSetupOpensAndStaysInsideTheClientArea) {
    press(mainMenu()->Command3);
    WingSetupWindow* setup = wingSetupWindow();
    QWidget* frame = setup->frame();
    const QSize client = area()->viewport()->size();
    const QSize opened = frame->size();
    ASSERT_LE(opened.width(), client.width());
    const QPoint place(std::min(int(0.1 * client.width()), client.width() - opened.width()),
                       std::min(int(0.15 * client.height()), client.height() - opened.height()));
    EXPECT_EQ(frame->pos(), QPoint(std::max(0, place.x()), std::max(0, place.y())));
    expectNoFaults(setup, "opened");
    const int pitch = rowPitch(setup->Text3, setup->Text4);

    press(setup->asxToolbar1->buttonWidget(1));   // Tapered Wing
    expectNoFaults(setup, "tapered");
    EXPECT_FALSE(area()->horizontalScrollBar()->isVisible());
    saveScreenshot(mainWindow(), QStringLiteral("Form6-in-place"));

    press(setup->asxToolbar1->buttonWidget(2));   // Constant Cord Wing
    expectNoFaults(setup, "constant chord");
    EXPECT_EQ(rowPitch(setup->Text3, setup->Text4), pitch);
    EXPECT_EQ(rowPitch(setup->Text3, setup->Text4), rowPitch(setup->Text10, setup->Text11));
    EXPECT_EQ(frame->width(), opened.width());
}

// Machine Setup is taller than the client area: it opens at the area's
// top, the operator scrolls down through it and back up to Done; once it is
// put away the area has no scroll range left and the main menu stands at
// its place again.
TEST_F(PlacementTest, MachineSetupPutAwayLeavesTheClientAreaAsItWas) {
    QWidget* menuFrame = mainMenu()->frame();
    const QPoint menuPlace = menuFrame->pos();
    press(mainMenu()->Command1);
    SetupWindow* setup = setupWindow();
    ASSERT_TRUE(setup->isFormVisible());
    expectNoFaults(setup, "opened");
    saveScreenshot(mainWindow(), QStringLiteral("Form9-in-place"));
    QScrollBar* bar = area()->verticalScrollBar();
    if (setup->frame()->height() > area()->viewport()->height()) {
        ASSERT_TRUE(bar->isVisible());
        EXPECT_EQ(setup->frame()->y(), 0);
        bar->setValue(bar->maximum());   // down to the last fields
        QWidget* done = setup->asxToolbar1->buttonWidget(2);
        auto doneInView = [&] {
            const QRect shown(done->mapTo(area()->viewport(), QPoint(0, 0)), done->size());
            return area()->viewport()->rect().contains(shown);
        };
        while (!doneInView() && bar->value() > bar->minimum()) bar->setValue(bar->value() - 1);
    }
    press(setup->asxToolbar1->buttonWidget(2));   // Done
    ASSERT_FALSE(setup->isFormVisible());
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(menuFrame->pos(), menuPlace);
    expectNoFaults(mainMenu(), "after Machine Setup");
}

// The notes window, a top-level window, opens with its frame on the
// screen; dragged half off it and opened again, it comes back only as far
// as it takes.
TEST_F(PlacementTest, NotesWindowOpensOnTheScreen) {
    click(QStringLiteral("OpenNotes"));
    NotesWindow* notes = notesWindow();
    ASSERT_TRUE(notes->isFormVisible());
    expectNoFaults(notes, "opened");
    const QRect available = notes->screen()->availableGeometry();
    notes->move(available.right() - notes->width() / 2, notes->y());
    press(notes->asxToolbar1->buttonWidget(8));   // Done
    ASSERT_FALSE(notes->isFormVisible());
    click(QStringLiteral("OpenNotes"));
    ASSERT_TRUE(notes->isFormVisible());
    expectNoFaults(notes, "opened again");
    EXPECT_GT(notes->x(), available.right() - notes->width() - 64);
}

// A top-level window opens with the centre of its frame over the main
// window's: the notes window, sized by hand, and the troubleshooter, whose
// layout sizes it only as it is shown.
TEST_F(PlacementTest, TopLevelWindowsOpenCentredOverTheMainWindow) {
    struct Case {
        const char* menuItem;
        std::function<FormBase*()> window;
    };
    const Case cases[] = {{"OpenNotes", [] { return notesWindow(); }},
                          {"OpenMonitor", [] { return wiringTroubleshooter(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuItem);
        click(QString::fromLatin1(c.menuItem));
        QCoreApplication::processEvents();
        FormBase* window = c.window();
        ASSERT_TRUE(window->isFormVisible());
        // The frame the window was placed with, whose top left is the
        // window's pos(): the offscreen platform reports a thinner one.
        const QRect shown(window->pos(), window->size().grownBy(expectedWindowFrame()));
        const QPoint offset = shown.center() - mainWindow()->frameGeometry().center();
        EXPECT_LE(std::abs(offset.x()), 2) << offset.x() << "," << offset.y();
        EXPECT_LE(std::abs(offset.y()), 2) << offset.x() << "," << offset.y();
        window->hideForm();
    }
}

}  // namespace
