/*
 * Tests the delay-point picker window. It draws a left or right profile file as one line entity
 * per segment. Clicking a line while picking adds it to a list as "Cut Step n" and marks the
 * segment's end point with a red circle. Done or the close box asks whether to save, and on Yes
 * writes the list into the machine state's delay points. The fixture writes two zig-zag profiles
 * and points the machine state at them. Helpers open the picker as a generator would, click the
 * middle of a drawn line, and collect red circle transients. Tests call the picker's event
 * handlers directly and check the list, the cursor mode, the pending flags, the shown window, the
 * info panel and the recorded dialogs.
 */
#include "cutrun/delaypointpicker.h"
#include "cutrun/delaylist.h"
#include "cutrun/delayprofile.h"
#include "machine/getdelaypoints.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "machine/windowregistry.h"
#include "platform/asxtoolbar.h"
#include "platform/dxfcolor.h"
#include "platform/dxfreader.h"
#include "tests/support/doubles.h"
#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

namespace {

// A red circle found on the drawing, with its centre and radius taken from the transient's
// bounding rectangle.
struct Marker {
    QPointF centre;
    double radius;
};

// Profiles in chord fractions: a zig-zag from x 0 to 1, so every line has a
// middle that lies on no other line.
QByteArray zigZagProfile(int points) {
    // Points must be at least 2, since x divides by points - 1. For 61 points, k = 13 gives x =
    // 12/60 = 0.2. The 0.001 * k term keeps every y distinct, with odd k near 0.05 to 0.111 and
    // even k near -0.048 to 0.010.
    QByteArray text;
    for (int k = 1; k <= points; ++k) {
        const double x = double(k - 1) / (points - 1);
        const double y = (k % 2 ? 0.05 : -0.05) + 0.001 * k;
        // Two spaces separate x and y, and each row ends in CRLF.
        text += QByteArray::number(x, 'f', 6) + "  " + QByteArray::number(y, 'f', 6) + "\r\n";
    }
    return text;
}

class DelayPointPickerTest : public WirebenchTest {
protected:
    void SetUp() override {
        WirebenchTest::SetUp();
        // 61 points give the left drawing 60 line entities and 31 give the right one 30. The count
        // and shorter-profile tests depend on these sizes.
        writeProgramFile(QStringLiteral("left.dat"), zigZagProfile(61));
        writeProgramFile(QStringLiteral("right.dat"), zigZagProfile(31));
        ms().Dat.LeftDatPath = path(QStringLiteral("left.dat"));
        ms().Dat.RightDatPath = path(QStringLiteral("right.dat"));
    }

    // The picker as a generator opens it: loaded, shown, activated.
    DelayPointPicker* open() {
        DelayPointPicker* f = delayPointPicker();
        f->showForm();
        // Events queued by the show are handled before Form_Activate runs, in the order a real
        // opening uses.
        QApplication::processEvents();
        f->Form_Activate();
        return f;
    }

    static QPointF middleOf(DelayPointPicker* f, int entity) {
        // Entities are numbered from 1: entity n runs from profile point n-1 to point n, as the
        // display test checks with ProfileX[11] and ProfileX[12] for entity 12.
        const DxfEntity& e = f->DXFReader1->DxfEntities().Item(entity);
        return {(e.X0 + e.x1) / 2, (e.Y0 + e.y1) / 2};
    }

    static void click(DelayPointPicker* f, QPointF p) {
        // Sends a mouse-up with button 1 and shift 0, as every pick and zoom corner in these tests
        // does. Drawing coordinates are narrowed to float for the handler.
        f->DXFReader1_DxfMouseUp(1, 0, float(p.x()), float(p.y()));
    }

    static void pick(DelayPointPicker* f, int segment) {
        // Arms picking, then clicks the segment's middle. The click lists the segment unless it is
        // already listed, in which case picking stays armed.
        f->SelectDelayPoint_Click();
        click(f, middleOf(f, segment));
    }

    static QList<Marker> redMarkers(DelayPointPicker* f) {
        QList<Marker> found;
        // Red is resolved through the reader's own palette so it matches the colour the picker
        // draws with. Only circles of that colour count, and the radius is half the rectangle's
        // width.
        const QColor red = oleColor(OleRed, f->DXFReader1->palette());
        for (const DxfTransient& t : f->DXFReader1->transients())
            if (t.shape == DxfTransient::Shape::Circle && t.colour == red)
                found.append({t.rect.center(), t.rect.width() / 2});
        return found;
    }

    static QStringList items(DelayPointPicker* f) {
        QStringList texts;
        for (int i = 0; i < f->List1->count(); ++i) texts << f->List1->item(i)->text();
        return texts;
    }

    QString info() const { return statusPanel(MainWindowLink::InfoPanel); }
};

// The number parses back from the item text; 407 shows that more than two digits are read.
TEST(DelayListTest, ItemTextsAndNumbers) {
    EXPECT_EQ(delayItemText(12), QStringLiteral("Cut Step 12"));
    EXPECT_EQ(delayItemNumber(QStringLiteral("Cut Step 12")), 12);
    EXPECT_EQ(delayItemNumber(QStringLiteral("Cut Step 407")), 407);
    EXPECT_EQ(activeDelayPointsText(3), QStringLiteral("3 Delay Points are currently active"));
}

TEST_F(DelayPointPickerTest, ShowsTheLeftProfileAsOneLinePerSegment) {
    DelayPointPicker* f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Add Delay Points"));
    EXPECT_EQ(f->Frame2->title(), QStringLiteral("Left Cutting Profile"));
    // The "Loading Drawing" frame is hidden once the load has finished.
    EXPECT_FALSE(f->Frame3->isVisible());
    ASSERT_EQ(f->DXFReader1->DxfEntities().Count(), 60);
    const DxfEntity& e = f->DXFReader1->DxfEntities().Item(12);
    EXPECT_EQ(e.EntityType, QStringLiteral("LINE"));
    EXPECT_DOUBLE_EQ(e.X0, f->ProfileX[11]);
    EXPECT_DOUBLE_EQ(e.x1, f->ProfileX[12]);
    EXPECT_DOUBLE_EQ(e.y1, f->ProfileY[12]);
    EXPECT_EQ(e.LayerName, QStringLiteral("0"));
    EXPECT_EQ(e.Color, 7);
    // The limits extend past the data, whose x spans 0 to 1 and y about -0.05 to 0.11.
    EXPECT_FLOAT_EQ(f->DXFReader1->DxfLimitMaxX(), 1.1f);
    EXPECT_FLOAT_EQ(f->DXFReader1->DxfLimitMinY(), -0.5f);
    EXPECT_EQ(dialogs.shown.size(), 0);
}

// Cursor mode 2 marks picking and 0 its end. Both values are read back from the reader.
TEST_F(DelayPointPickerTest, PickingTheTwelfthLineAddsCutStep12AndMarksPoint13) {
    DelayPointPicker* f = open();
    f->SelectDelayPoint_Click();
    EXPECT_TRUE(f->SelectPending);
    EXPECT_EQ(f->DXFReader1->DxfCursorMode(), 2);

    // The profile's y stays within about ±0.11, so 0.45 is on no line. The click is dropped and
    // picking stays armed.
    click(f, QPointF(0.5, 0.45));   // no line there: ignored, still picking
    EXPECT_EQ(f->List1->count(), 0);
    EXPECT_TRUE(f->SelectPending);

    click(f, middleOf(f, 12));
    EXPECT_EQ(items(f), QStringList{QStringLiteral("Cut Step 12")});
    EXPECT_FALSE(f->SelectPending);
    EXPECT_EQ(f->DXFReader1->DxfCursorMode(), 0);
    const QList<Marker> marks = redMarkers(f);
    ASSERT_EQ(marks.size(), 1);
    // The mark sits at entity 12's far end, profile index 12, where x = 12/60 = 0.2.
    EXPECT_NEAR(marks[0].centre.x(), 0.2, 1e-6);   // point 13 of 61
    EXPECT_NEAR(marks[0].centre.y(), f->ProfileY[12], 1e-6);
    EXPECT_NEAR(marks[0].radius, 0.01, 1e-6);

    // The same line again: refused, and the next click picks again.
    pick(f, 12);
    // The duplicate is reported with an empty title. The list stays at one item, and picking is
    // re-armed, so the click on segment 7 needs no new Select.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Delay Point Already Selected")});
    EXPECT_EQ(dialogs.shown.last().title, QString());
    EXPECT_EQ(f->List1->count(), 1);
    EXPECT_TRUE(f->SelectPending);
    click(f, middleOf(f, 7));
    // Items keep pick order: 12 before 7, not sorted.
    EXPECT_EQ(items(f), (QStringList{QStringLiteral("Cut Step 12"), QStringLiteral("Cut Step 7")}));
}

// Toolbar button 7 is Done.
TEST_F(DelayPointPickerTest, DoneHandsTheListOverInPickOrder) {
    DelayPointPicker* f = open();
    for (int segment : {40, 12, 7}) pick(f, segment);
    dialogs.answers = {Dialogs::Answer::Yes};
    f->asxToolbar1_ButtonClick(7);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("question"));
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Save Delay Points? "));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Save Delay Points"));
    // The stored vector starts with a 0 ahead of the picks, which stay in pick order.
    // DelayPointCount counts only the picks, so it is 3 for 4 elements.
    EXPECT_EQ(ms().Delays.DelayPoints, (std::vector<int32_t>{0, 40, 12, 7}));
    EXPECT_EQ(ms().Delays.DelayPointCount, 3);
    EXPECT_FALSE(f->isFormVisible());

    // The list stays for the next opening; No empties DelayPointList.
    f = open();
    EXPECT_EQ(f->List1->count(), 3);
    EXPECT_EQ(redMarkers(f).size(), 3 * 2);   // drawn after the load and again by the activation
    dialogs.answers = {Dialogs::Answer::No};
    // Answering No empties the delay points in the machine state but keeps the list shown in the
    // picker.
    f->Done();
    EXPECT_TRUE(ms().Delays.DelayPoints.empty());
    EXPECT_EQ(ms().Delays.DelayPointCount, 0);
    EXPECT_EQ(f->List1->count(), 3);
}

// With nothing listed, Done asks no question and writes nothing, yet still hides the picker.
TEST_F(DelayPointPickerTest, DoneWithAnEmptyListAsksNothingAndLeavesTheDelayPoints) {
    ms().Delays.DelayPoints = {0, 5};
    ms().Delays.DelayPointCount = 1;
    DelayPointPicker* f = open();
    f->Done();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(ms().Delays.DelayPoints, (std::vector<int32_t>{0, 5}));
    EXPECT_EQ(ms().Delays.DelayPointCount, 1);
    EXPECT_FALSE(f->isFormVisible());
}

TEST_F(DelayPointPickerTest, ZoomWindowTakesTwoClicksWithARubberBandBetween) {
    DelayPointPicker* f = open();
    pick(f, 12);
    f->ZoomWindow_Click();
    EXPECT_EQ(f->DXFReader1->DxfCursorMode(), 2);
    EXPECT_TRUE(f->FirstCornerPending);

    // The first corner is taken at (0.1, -0.1) and the info panel prompts for the second.
    f->DXFReader1_DxfMouseUp(1, 0, 0.1f, -0.1f);
    EXPECT_EQ(info(), QStringLiteral("Select window second point"));
    EXPECT_FALSE(f->FirstCornerPending);
    EXPECT_TRUE(f->SecondCornerPending);
    f->DXFReader1->DxfRefresh();
    // After the refresh, two moves leave one transient, so each move replaces the band rather than
    // adding another.
    f->DXFReader1_DxfMouseMove(0, 0, 0.25f, 0.05f);
    f->DXFReader1_DxfMouseMove(0, 0, 0.3f, 0.1f);
    EXPECT_EQ(info(), QStringLiteral("Select window second point"));
    EXPECT_EQ(f->DXFReader1->transientCount(), 1);   // one band, following the pointer

    // Corners (0.1, -0.1) and (0.3, 0.1) give a window centred at (0.2, 0.0) and 0.2 wide.
    f->DXFReader1_DxfMouseUp(1, 0, 0.3f, 0.1f);
    const DxfWindow& w = f->DXFReader1->shownWindow();
    EXPECT_NEAR(w.cx, 0.2, 1e-6);
    EXPECT_NEAR(w.cy, 0.0, 1e-6);
    EXPECT_NEAR(w.w, 0.2, 1e-6);
    EXPECT_EQ(redMarkers(f).size(), 1);   // the zoom wiped it; redrawn
    EXPECT_EQ(info(), QString());
    EXPECT_FALSE(f->SecondCornerPending);
    EXPECT_EQ(f->DXFReader1->DxfCursorMode(), 0);
}

TEST_F(DelayPointPickerTest, CancelAndEscEndEveryPickingState) {
    DelayPointPicker* f = open();
    const DxfWindow before = f->DXFReader1->shownWindow();
    // Zoom then Select arms both states. One Cancel returns the cursor to mode 0, and the next two
    // clicks neither pick nor zoom.
    f->ZoomWindow_Click();
    f->SelectDelayPoint_Click();
    f->CancelOperation_Click();
    EXPECT_EQ(f->DXFReader1->DxfCursorMode(), 0);
    click(f, middleOf(f, 5));
    click(f, QPointF(0.6, 0.2));
    EXPECT_EQ(f->List1->count(), 0);
    EXPECT_EQ(f->DXFReader1->shownWindow().w, before.w);
    EXPECT_EQ(info(), QString());

    pick(f, 5);
    f->ZoomWindow_Click();
    click(f, QPointF(0.1, 0.1));   // first corner taken
    // Key 27 is Esc. It drops a half-taken zoom window, clears the info panel and removes every
    // transient.
    f->Form_KeyDown(27, 0);
    EXPECT_FALSE(f->FirstCornerPending || f->SecondCornerPending || f->SelectPending);
    EXPECT_EQ(info(), QString());
    EXPECT_EQ(f->DXFReader1->transientCount(), 0);   // the markers too, until next drawn
    // Had the first corner survived Esc, this click would complete a zoom window and change its
    // width.
    click(f, QPointF(0.3, -0.1));
    EXPECT_EQ(f->DXFReader1->shownWindow().w, before.w);
    f->Form_KeyDown(65, 0);   // any other key does nothing
}

TEST_F(DelayPointPickerTest, TheScrollBarPansAndRedrawsTheMarkers) {
    DelayPointPicker* f = open();
    pick(f, 3);
    EXPECT_EQ(f->VScroll1->minimum(), -100);
    EXPECT_EQ(f->VScroll1->maximum(), 100);
    const double cy = f->DXFReader1->shownWindow().cy;
    // The pan follows the scroll value, not the path to it: 10 then 50 gives cy - 0.5, and -100
    // gives cy + 1.0. That is 0.01 drawing units per step, downward for positive values.
    f->VScroll1->setValue(10);
    f->VScroll1->setValue(50);   // a drag passes through values on the way
    EXPECT_NEAR(f->DXFReader1->shownWindow().cy, cy - 0.5, 1e-6);
    EXPECT_EQ(f->LastScrollValue, 50);
    EXPECT_EQ(redMarkers(f).size(), 1);
    f->VScroll1->setValue(-100);
    EXPECT_NEAR(f->DXFReader1->shownWindow().cy, cy + 1.0, 1e-6);
}

TEST_F(DelayPointPickerTest, ActivationShowsTheLeftProfileAgain) {
    DelayPointPicker* f = open();
    pick(f, 40);
    // Button 2 loads the right profile, which has only 30 segments.
    f->asxToolbar1_ButtonClick(2);
    EXPECT_EQ(f->Frame2->title(), QStringLiteral("Right Cutting Profile"));
    EXPECT_EQ(f->DXFReader1->DxfEntities().Count(), 30);
    // Segment 40 has no line on the shorter right profile: no mark, no error.
    EXPECT_TRUE(redMarkers(f).isEmpty());
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // Activation reloads the left profile and draws the listed marks again.
    f->Form_Activate();
    EXPECT_EQ(f->Frame2->title(), QStringLiteral("Left Cutting Profile"));
    EXPECT_EQ(f->DXFReader1->DxfEntities().Count(), 60);
    EXPECT_FALSE(redMarkers(f).isEmpty());
}

TEST_F(DelayPointPickerTest, ALoadStartedDuringAnotherLoadOwnsTheDrawing) {
    DelayPointPicker* f = open();
    // The right profile is asked for while the left one is still being
    // drawn line by line: the drawing must not mix the two.
    QTimer::singleShot(0, f, [f] { f->ShowRightProfile(); });
    f->ShowLeftProfile();
    EXPECT_EQ(f->Frame2->title(), QStringLiteral("Right Cutting Profile"));
    ASSERT_EQ(f->DXFReader1->DxfEntities().Count(), 30);
    EXPECT_DOUBLE_EQ(f->DXFReader1->DxfEntities().Item(30).x1, 1.0);
    EXPECT_FALSE(f->Frame3->isVisible());
    EXPECT_FALSE(f->isLoadingProfile());
}

TEST_F(DelayPointPickerTest, TheCloseBoxDuringALoadEndsTheLoad) {
    QPointer<DelayPointPicker> f = open();
    // The close arrives while activation is loading. The picker ends unloaded, and once deferred
    // deletes run the QPointer is null.
    QTimer::singleShot(0, f, [f] { f->close(); });
    f->Form_Activate();
    EXPECT_FALSE(delayPointPickerLoaded());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}

TEST_F(DelayPointPickerTest, DeleteAndClearChangeTheListAndTheActiveDelayPoints) {
    DelayPointPicker* f = open();
    for (int segment : {40, 12, 7}) pick(f, segment);

    f->List1->clearSelection();
    // With no selection, Delete changes nothing.
    f->DeleteSelected_Click();   // nothing selected: nothing changes
    EXPECT_EQ(f->List1->count(), 3);

    // Row 1 is "Cut Step 12", the middle pick. Deleting it rewrites the delay points and the info
    // panel at once, without waiting for Done.
    f->List1->setCurrentRow(1);
    f->DeleteSelected_Click();
    EXPECT_EQ(items(f), (QStringList{QStringLiteral("Cut Step 40"), QStringLiteral("Cut Step 7")}));
    EXPECT_EQ(redMarkers(f).size(), 2);
    // A generation before the next Done writes exactly what the list shows.
    EXPECT_EQ(ms().Delays.DelayPoints, (std::vector<int32_t>{0, 40, 7}));
    EXPECT_EQ(ms().Delays.DelayPointCount, 2);
    EXPECT_EQ(info(), QStringLiteral("2 Delay Points are currently active"));

    // Clear empties the list, the drawing's transients and the stored delay points, and reports
    // zero active.
    f->ClearDelayPoints_Click();
    EXPECT_EQ(f->List1->count(), 0);
    EXPECT_EQ(f->DXFReader1->transientCount(), 0);
    EXPECT_EQ(ms().Delays.DelayPointCount, 0);
    EXPECT_TRUE(ms().Delays.DelayPoints.empty());
    EXPECT_EQ(info(), QStringLiteral("0 Delay Points are currently active"));
}

TEST_F(DelayPointPickerTest, AProfileThatCannotBeShownIsReportedAndLeavesAnEmptyDrawing) {
    // The third row holds only one number.
    writeProgramFile(QStringLiteral("odd.dat"), "0 0\r\n0.5 0.1\r\n1\r\n");
    struct Case {
        QString path;
        QString expected;
    } cases[] = {
        {QString(), noProfileChosenText(QStringLiteral("left"))},
        {path(QStringLiteral("missing.dat")), QStringLiteral("Error encountered, Error Number 53")},
        {path(QStringLiteral("odd.dat")), QStringLiteral("Error encountered, Error Number 62")},
    };
    DelayPointPicker* f = delayPointPicker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialogs.shown.clear();
        // Each case first loads the right profile, so a failed left load must clear an existing
        // drawing.
        f->ShowRightProfile();   // a drawing to be replaced
        ms().Dat.LeftDatPath = c.path;
        f->ShowLeftProfile();
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_TRUE(dialogs.shown[0].text.startsWith(c.expected)) << dialogs.shown[0].text.toStdString();
        EXPECT_EQ(f->DXFReader1->DxfEntities().Count(), 0);
        EXPECT_FALSE(f->Frame3->isVisible());
        EXPECT_FALSE(f->isLoadingProfile());
    }
    // Only the last case's message, from odd.dat, is checked for the window and method names at
    // its end.
    EXPECT_TRUE(dialogs.shown[0].text.endsWith(QStringLiteral("DelayForm, ShowLeftProfile")));
}

TEST_F(DelayPointPickerTest, TheCloseBoxRunsDoneThenUnloads) {
    DelayPointPicker* f = open();
    pick(f, 9);
    dialogs.answers = {Dialogs::Answer::Yes};
    // The close box runs Done, which asks once and saves {0, 9} on Yes, then unloads the picker.
    f->close();
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(ms().Delays.DelayPoints, (std::vector<int32_t>{0, 9}));
    EXPECT_FALSE(delayPointPickerLoaded());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After deletion, delayPointPicker() builds a fresh picker whose list starts empty.
    EXPECT_EQ(delayPointPicker()->List1->count(), 0);   // a new load starts with an empty list

    // Hidden and unloaded at shut-down: no question.
    f = open();
    pick(f, 3);
    // A picker hidden before shut-down is unloaded without the save question, even with a pick
    // listed.
    f->hideForm();
    dialogs.shown.clear();
    unloadAllForms();
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(DelayPointPickerTest, ToolbarMenusAndRegistration) {
    DelayPointPicker* f = delayPointPicker();
    // Buttons are numbered from 1. A null caption marks a separator, so buttons 3 and 6 are
    // separators.
    const struct { const char* caption; const char* tip; } buttons[] = {
        {"Open Left Profile", "Open Left Cutting Tower Profile to add Delay Points"},
        {"Open Right Profile", "Open Right Cutting Tower Profile to add Delay Points"},
        {nullptr, nullptr},
        {"Zoom / Select ", "Zoom and Select Delay Points"},
        {"Delay Points", "Delete Selected Delay Points or Clear List"},
        {nullptr, nullptr},
        {"Done", "Done and Save"}};
    ASSERT_EQ(f->asxToolbar1->ButtonCount(), 7);
    for (int i = 1; i <= 7; ++i) {
        const auto& b = buttons[i - 1];
        EXPECT_EQ(f->asxToolbar1->ButtonIsSeparator(i), b.caption == nullptr) << i;
        if (b.caption) {
            EXPECT_EQ(f->asxToolbar1->ButtonCaption(i), QString::fromLatin1(b.caption)) << i;
            EXPECT_EQ(f->asxToolbar1->ButtonToolTip(i), QString::fromLatin1(b.tip)) << i;
        }
    }

    QStringList tools;
    for (QAction* a : f->OpenPopMenu->actions()) tools << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(tools, (QStringList{"Select Delay Point", "-", "Zoom Window", "Zoom Limits", "Zoom Previous",
                                  "Zoom In", "Zoom Out", "-", "Cancel"}));
    EXPECT_EQ(f->OpenPopMenu->title(), QStringLiteral("Tools"));
    EXPECT_EQ(f->ManageList->title(), QStringLiteral("Manage List"));
    QStringList manage;
    for (QAction* a : f->ManageList->actions()) manage << a->text();
    EXPECT_EQ(manage, (QStringList{"Clear All Delay Points", "Delete Selected Delay Point"}));
    EXPECT_EQ(f->Frame1->title(), QStringLiteral("Delay Points"));
    EXPECT_EQ(f->Frame3->title(), QStringLiteral("Loading Drawing"));

    f->showForm();
    // Button 4 and a mouse-down with button 2 on the drawing both open the Tools menu. Button 5
    // opens Manage List.
    f->asxToolbar1_ButtonClick(4);
    EXPECT_TRUE(f->OpenPopMenu->isVisible());
    f->OpenPopMenu->hide();
    f->DXFReader1_DxfMouseDown(2, 0, 0.5f, 0.0f);
    EXPECT_TRUE(f->OpenPopMenu->isVisible());
    f->OpenPopMenu->hide();
    f->asxToolbar1_ButtonClick(5);
    EXPECT_TRUE(f->ManageList->isVisible());
    f->ManageList->hide();

    // The generators open the picker by its name.
    registerWindow(QStringLiteral("DelayForm"), [] { return delayPointPicker(); }, [] { return delayPointPickerLoaded(); });
    EXPECT_TRUE(showWindow(QStringLiteral("DelayForm")));
    EXPECT_EQ(window(QStringLiteral("DelayForm")), f);
}

}  // namespace
