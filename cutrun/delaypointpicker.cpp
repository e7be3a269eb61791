/*
 * A window where the operator picks delay points on a cut profile. It draws the left or right
 * profile's points as consecutive line entities, and a pick on a line appends that segment to the
 * list with a red marker at its end. Clear and delete write DelayPointList at once, and Done
 * either stores or clears it. Each load takes a new loadSerial_ and runs pending events between
 * lines, so after every line it checks that the window still exists, is still loaded and still
 * owns the newest serial. The zoom window is a two-click state carried across mouse-up events in
 * FirstCornerPending and SecondCornerPending, and SelectPending arms a single pick. Markers are
 * redrawn from the list after every zoom, pan and finished load.
 */
#include "cutrun/delaypointpicker.h"
#include "cutrun/delaylist.h"
#include "cutrun/delayprofile.h"
#include "cutrun/loadingprogress.h"
#include "machine/getdelaypoints.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "machine/vbconv.h"
#include "platform/asxtoolbar.h"
#include "platform/dialogs.h"
#include "platform/dxfcolor.h"
#include "platform/dxfreader.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QScrollBar>
#include <QShortcut>
#include <algorithm>

namespace { FormSlot<DelayPointPicker> slot; }

DelayPointPicker* delayPointPicker() { return slot.get(); }
bool delayPointPickerLoaded() { return slot.isLoaded(); }

namespace {
// Radius of a delay marker in drawing units, against view limits of -0.1 to 1.1 in x set by
// setUpDrawing.
constexpr float MarkerRadius = 0.01f;
// The code the Escape shortcut passes to Form_KeyDown, which acts on no other code.
constexpr int EscKey = 27;

// Sets the object name and returns the widget, so creating and naming fit in one assignment.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QAction* menuItem(QMenu* menu, const char* name, const char* caption) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void separator(QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(QString::fromLatin1(name)); }

void setInfoPanel(const QString& text) { setStatusPanel(MainWindowLink::InfoPanel, text); }
}

DelayPointPicker::DelayPointPicker() {
    setObjectName(QStringLiteral("DelayForm"));
    setWindowTitle(QStringLiteral("Add Delay Points"));

    asxToolbar1 = named(new AsxToolbar(this), "asxToolbar1");
    asxToolbar1->addButton(QStringLiteral("Open Left Profile"), {},
                           QStringLiteral("Open Left Cutting Tower Profile to add Delay Points"));
    asxToolbar1->addButton(QStringLiteral("Open Right Profile"), {},
                           QStringLiteral("Open Right Cutting Tower Profile to add Delay Points"));
    asxToolbar1->addSeparator();
    asxToolbar1->addButton(QStringLiteral("Zoom / Select "), {},
                           QStringLiteral("Zoom and Select Delay Points"));
    asxToolbar1->addButton(QStringLiteral("Delay Points"), {},
                           QStringLiteral("Delete Selected Delay Points or Clear List"));
    asxToolbar1->addSeparator();
    asxToolbar1->addButton(QStringLiteral("Done"), {}, QStringLiteral("Done and Save"));

    Frame1 = named(new QGroupBox(QStringLiteral("Delay Points"), this), "Frame1");
    List1 = named(new QListWidget(Frame1), "List1");
    // DeleteSelected_Click removes only the current item, and only when it is selected.
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse presses reach the list's viewport, not the list, so the filter is installed there for
    // the right-click menu in eventFilter.
    List1->viewport()->installEventFilter(this);

    Frame2 = named(new QGroupBox(QString(), this), "Frame2");
    DXFReader1 = named(new DXFReader(Frame2), "DXFReader1");
    DXFReader1->setZoomInOutPercent(50);
    DXFReader1->setAutoRedraw(true);
    DXFReader1->setShowAxes(true);
    DXFReader1->setAxesColor(OleRed);
    VScroll1 = named(new QScrollBar(Qt::Vertical, Frame2), "VScroll1");
    VScroll1->setRange(-100, 100);
    VScroll1->setValue(0);

    Frame3 = named(new QGroupBox(QStringLiteral("Loading Drawing"), this), "Frame3");
    ProgressBar1 = named(new LoadingProgress(Frame3), "ProgressBar1");
    // Shown only while a profile is being loaded; showProfile hides it again once its drawing is
    // complete.
    Frame3->hide();

    // Opened from toolbar button 4 or by a right click on the drawing.
    OpenPopMenu = named(new QMenu(QStringLiteral("Tools"), this), "OpenPopMenu");
    SelectDelayPoint = menuItem(OpenPopMenu, "SelectDelayPoint", "Select Delay Point");
    separator(OpenPopMenu, "break9");
    ZoomWindow = menuItem(OpenPopMenu, "ZoomWindow", "Zoom Window");
    ZoomLimits = menuItem(OpenPopMenu, "ZoomLimits", "Zoom Limits");
    ZoomPrevious = menuItem(OpenPopMenu, "ZoomPrevious", "Zoom Previous");
    ZoomIn = menuItem(OpenPopMenu, "ZoomIn", "Zoom In");
    ZoomOut = menuItem(OpenPopMenu, "ZoomOut", "Zoom Out");
    separator(OpenPopMenu, "break10");
    CancelOperation = menuItem(OpenPopMenu, "CancelOperation", "Cancel");
    // Opened from toolbar button 5 or by a right click on the list.
    ManageList = named(new QMenu(QStringLiteral("Manage List"), this), "ManageList");
    ClearDelayPoints = menuItem(ManageList, "ClearDelayPoints", "Clear All Delay Points");
    DeleteSelected = menuItem(ManageList, "DeleteSelected", "Delete Selected Delay Point");

    connect(asxToolbar1, &AsxToolbar::ButtonClick, this,
            [this](int index) { guarded([this, index] { asxToolbar1_ButtonClick(index); }); });
    connect(SelectDelayPoint, &QAction::triggered, this, guard([this] { SelectDelayPoint_Click(); }));
    connect(ZoomWindow, &QAction::triggered, this, guard([this] { ZoomWindow_Click(); }));
    connect(ZoomLimits, &QAction::triggered, this, guard([this] { ZoomLimits_Click(); }));
    connect(ZoomPrevious, &QAction::triggered, this, guard([this] { ZoomPrevious_Click(); }));
    connect(ZoomIn, &QAction::triggered, this, guard([this] { ZoomIn_Click(); }));
    connect(ZoomOut, &QAction::triggered, this, guard([this] { ZoomOut_Click(); }));
    connect(CancelOperation, &QAction::triggered, this, guard([this] { CancelOperation_Click(); }));
    connect(ClearDelayPoints, &QAction::triggered, this, guard([this] { ClearDelayPoints_Click(); }));
    connect(DeleteSelected, &QAction::triggered, this, guard([this] { DeleteSelected_Click(); }));
    connect(DXFReader1, &DXFReader::DxfMouseDown, this, [this](int b, int s, float x, float y) {
        guarded([=, this] { DXFReader1_DxfMouseDown(b, s, x, y); });
    });
    connect(DXFReader1, &DXFReader::DxfMouseMove, this, [this](int b, int s, float x, float y) {
        guarded([=, this] { DXFReader1_DxfMouseMove(b, s, x, y); });
    });
    connect(DXFReader1, &DXFReader::DxfMouseUp, this, [this](int b, int s, float x, float y) {
        guarded([=, this] { DXFReader1_DxfMouseUp(b, s, x, y); });
    });
    // valueChanged comes both while the thumb is dragged and for every other change.
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this](int value) { guarded([this, value] { VScroll1_Change(value); }); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape then works while focus is anywhere in this window, the drawing and the list included.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, guard([this] { Form_KeyDown(EscKey, 0); }));
}

// ---- load, activation, unload ---------------------------------------------

void DelayPointPicker::Form_Load() {
    // The view gets its limits before the first layout and refresh.
    setUpDrawing();
    const QSize client = clientRoomForChild();
    // Less the corner offset it opens at, so its bottom edge stays in view.
    resize(std::max(0, client.width() - twipsToPixelsX(100, this)),
           std::max(0, client.height() - twipsToPixelsY(10, this)));
    layOutControls();
    DXFReader1->DxfRefresh();
    const QSignalBlocker quiet(VScroll1);   // setting the bar up is no pan
    VScroll1->setRange(-100, 100);
    VScroll1->setValue(0);
    // Kept equal to the bar's value, so the first pan starts from 0.
    LastScrollValue = 0;
}

void DelayPointPicker::Form_Activate() {
    // Each activation reloads the left profile, whichever side was shown before. Its drawing loop
    // runs events that may unload the window, after which nothing more is touched.
    ShowLeftProfile();
    if (isUnloaded()) return;
    placeCorner();
    DrawPickedMarkers();
}

void DelayPointPicker::Form_Unload() {
    ++loadSerial_;   // a profile still being drawn stops
}

void DelayPointPicker::closeEvent(QCloseEvent* event) {
    // The close box hands the list over as Done does; a window that is
    // already hidden (unloaded at shut-down) asks nothing.
    if (!isUnloaded() && isFormVisible()) guarded([this] { Done(); });
    FormBase::closeEvent(event);
}

// Each profile load calls this first, so its lines go into a cleared view with limits x -0.1 to
// 1.1 and y -0.5 to 0.5.
void DelayPointPicker::setUpDrawing() {
    DXFReader* d = DXFReader1;
    d->DxfClear();
    d->setDxfCurrentLayer(QStringLiteral("0"));
    d->setDxfCurrentColor(7);
    d->setDxfSetupFlag(1);
    d->DxfZoomLimits();
    d->setDxfLimitMinX(-0.1f);
    d->setDxfLimitMinY(-0.5f);
    d->setDxfLimitMaxX(1.1f);
    d->setDxfLimitMaxY(0.5f);
    d->DxfSetView(-0.1f, -0.5f, 1.0f, 0.5f);
    d->setDxfSetupMode(0);
    const QDateTime now = QDateTime::currentDateTime();
    d->setDxfDateStamp1(now);
    d->setDxfDateStamp2(now);
    d->DxfRefresh();
}

// ---- layout ---------------------------------------------------------------

void DelayPointPicker::resizeEvent(QResizeEvent* event) {
    FormBase::resizeEvent(event);
    // Every resize lays the controls out again from the new width and height.
    layOutControls();
}

void DelayPointPicker::layOutControls() {
    auto tx = [this](double twips) { return twipsToPixelsX(twips, this); };
    auto ty = [this](double twips) { return twipsToPixelsY(twips, this); };
    // Keeps sizes from going negative when the window is smaller than the fixed margins. For
    // example, a height below ty(900) gives the frames a height of 0.
    auto atLeast0 = [](int v) { return std::max(0, v); };
    const int w = width();
    const int h = height();

    asxToolbar1->setGeometry(0, 0, w, asxToolbar1->sizeHint().height());

    const int top = ty(800);
    const int frameHeight = atLeast0(h - ty(900));
    const int frame1Width = tx(2400);
    Frame1->setGeometry(tx(200), top, frame1Width, frameHeight);
    // Frame 2 takes what is left after Frame 1 and three gaps of 200 twips: left of Frame 1,
    // between the frames and at the right edge.
    const int frame2Width = atLeast0(w - frame1Width - tx(600));
    Frame2->setGeometry(Frame1->x() + frame1Width + tx(200), top, frame2Width, frameHeight);

    List1->setGeometry(tx(150), ty(250), atLeast0(frame1Width - tx(300)), atLeast0(frameHeight - ty(400)));
    const int drawingWidth = atLeast0(frame2Width - tx(500));
    const int drawingHeight = atLeast0(frameHeight - ty(450));
    DXFReader1->setGeometry(tx(120), ty(300), drawingWidth, drawingHeight);
    // The scroll bar sits just right of the drawing and shares its top and height.
    VScroll1->setGeometry(DXFReader1->x() + drawingWidth, ty(300), tx(255), drawingHeight);

    // The loading frame is no wider than Frame 2, centred in it, a third of the way down.
    const int loadWidth = std::min(tx(4000), frame2Width);
    Frame3->setGeometry(Frame2->x() + (frame2Width - loadWidth) / 2, top + frameHeight / 3,
                        loadWidth, ty(800));
    ProgressBar1->setGeometry(tx(120), ty(300), atLeast0(loadWidth - tx(240)), ty(350));
    // Raised so that it stays above the drawing while it is shown.
    Frame3->raise();
}

// ---- the profile drawing --------------------------------------------------

void DelayPointPicker::ShowLeftProfile() {
    showProfile(ms().Dat.LeftDatPath, QStringLiteral("left"), QStringLiteral("Left Cutting Profile"),
                QStringLiteral("DelayForm, ShowLeftProfile"));
}

void DelayPointPicker::ShowRightProfile() {
    showProfile(ms().Dat.RightDatPath, QStringLiteral("right"),
                QStringLiteral("Right Cutting Profile"), QStringLiteral("DelayForm, ShowRightProfile"));
}

void DelayPointPicker::showProfile(const QString& path, const QString& towerName, const QString& caption,
                            const QString& routineTag) {
    // Claims the drawing: any older load still in its loop sees the serial change and stops.
    const unsigned serial = ++loadSerial_;
    // The loop below runs events that may delete the window; the QPointer tells this method when
    // that has happened.
    QPointer<DelayPointPicker> self(this);
    Frame3->show();
    setUpDrawing();
    Frame2->setTitle(caption);
    ProfileX.clear();
    ProfileY.clear();

    // Counts loads in progress. A load started from this one's events nests inside it, and each
    // load undoes its own count only when it returns with the window still alive.
    ++loading_;
    // A profile that loadDelayProfile does not give leaves drawn true: the view stays empty, the
    // loading frame hides and markers are redrawn.
    bool drawn = true;
    if (const std::optional<DatProfile> profile = loadDelayProfile(path, towerName, routineTag)) {
        for (const ProfilePoint& p : profile->points) {
            ProfileX.push_back(p.x);
            ProfileY.push_back(p.y);
        }
        drawn = drawProfileLines(serial);
    }
    if (!self) return;
    --loading_;
    // A newer load (the other profile, another activation) or an unload
    // during the events of the loop owns the drawing now.
    if (!drawn || serial != loadSerial_ || isUnloaded()) return;
    Frame3->hide();
    DXFReader1->DxfRefresh();
    DrawPickedMarkers();
}

// Entity k runs from point k to point k + 1, so entity number k is segment k.
bool DelayPointPicker::drawProfileLines(unsigned serial) {
    QPointer<DelayPointPicker> self(this);
    const int n = int(ProfileX.size());
    // The max with 1 keeps the maximum above zero for a profile of zero or one point, which draws
    // no line.
    ProgressBar1->setMaximum(std::max(n, 1));
    for (int k = 2; k <= n; ++k) {
        ProgressBar1->advanceTo(k);
        // Lets the progress bar paint and the window respond. Those events may delete or unload
        // the window or start a newer load, so all three are checked before the view is touched.
        QCoreApplication::processEvents();
        if (!self || isUnloaded() || serial != loadSerial_) return false;
        DxfEntity& e = DXFReader1->DxfAddEntity();
        e.EntityType = QStringLiteral("LINE");
        e.X0 = ProfileX[size_t(k) - 2];
        e.Y0 = ProfileY[size_t(k) - 2];
        e.x1 = ProfileX[size_t(k) - 1];
        e.y1 = ProfileY[size_t(k) - 1];
        e.LayerName = DXFReader1->DxfCurrentLayer();
        e.Color = 7;
    }
    return true;
}

bool DelayPointPicker::entityExists(int32_t entity) const {
    // Entities are numbered from 1 up to the view's count, so 0 and numbers past the last line are
    // rejected.
    return entity >= 1 && entity <= DXFReader1->DxfEntities().Count();
}

// The mark sits at the segment's end point, where the wire dwells. Points
// picked on a longer profile than the one shown have no line to mark.
void DelayPointPicker::drawMarker(int32_t entity, uint32_t colour) {
    if (!entityExists(entity)) return;
    // x1 and y1 are the line's second point.
    const DxfEntity& e = DXFReader1->DxfEntities().Item(entity);
    DXFReader1->DxfDrawCircle(float(e.x1), float(e.y1), MarkerRadius, colour);
}

void DelayPointPicker::DrawPickedMarkers() {
    // Redraws every listed segment in red. drawMarker skips numbers that the shown profile does
    // not have.
    for (int i = 0; i < List1->count(); ++i) drawMarker(delayItemNumber(List1->item(i)->text()), OleRed);
}

// Returned in list order, which is pick order, because addDelayPoint only appends.
QList<int32_t> DelayPointPicker::pickedSegments() const {
    QList<int32_t> segments;
    for (int i = 0; i < List1->count(); ++i) segments << delayItemNumber(List1->item(i)->text());
    return segments;
}

// ---- toolbar and menus ----------------------------------------------------

void DelayPointPicker::asxToolbar1_ButtonClick(int index) {
    // The separators take indices 3 and 6, so the buttons are 1, 2, 4, 5 and 7.
    switch (index) {
    case 1: ShowLeftProfile(); break;
    case 2: ShowRightProfile(); break;
    case 4: popUp(OpenPopMenu, asxToolbar1->buttonWidget(4)); break;
    case 5: popUp(ManageList, asxToolbar1->buttonWidget(5)); break;
    case 7: Done(); break;
    default: break;
    }
}

void DelayPointPicker::popUp(QMenu* menu, QWidget* below) {
    // Opens below the button's bottom-left corner, or at the pointer when no widget is given, as
    // for the right clicks on the drawing and the list.
    const QPoint at = below ? below->mapToGlobal(QPoint(0, below->height())) : QCursor::pos();
    menu->popup(at);
}

void DelayPointPicker::SelectDelayPoint_Click() {
    // The next mouse-up on the drawing picks a line.
    SelectPending = true;
    DXFReader1->setDxfCursorMode(2);
}

void DelayPointPicker::ZoomWindow_Click() {
    DXFReader1->setDxfCursorMode(2);
    // The next mouse-up on the drawing sets the first corner of the zoom window.
    FirstCornerPending = true;
    DrawPickedMarkers();
}

void DelayPointPicker::ZoomLimits_Click() {
    DXFReader1->DxfZoomLimits();
    DrawPickedMarkers();
}

void DelayPointPicker::ZoomPrevious_Click() {
    DXFReader1->DxfZoomPrevious();
    DrawPickedMarkers();
}

void DelayPointPicker::ZoomIn_Click() {
    DXFReader1->DxfZoomIn();
    DrawPickedMarkers();
}

void DelayPointPicker::ZoomOut_Click() {
    DXFReader1->DxfZoomOut();
    DrawPickedMarkers();
}

void DelayPointPicker::CancelOperation_Click() {
    // Clears all three pending states, so a mouse-up that follows does nothing until a menu item
    // arms it again.
    FirstCornerPending = false;
    SecondCornerPending = false;
    SelectPending = false;
    DXFReader1->setDxfCursorMode(0);
    setInfoPanel(QString());
}

void DelayPointPicker::Form_KeyDown(int KeyCode, int) {
    if (KeyCode != EscKey) return;
    CancelOperation_Click();
    DXFReader1->DxfRefresh();
}

// Shows the count held in DelayPointList, not the list's length. After an add, the two differ
// until Done.
void DelayPointPicker::showActiveCount() { setInfoPanel(activeDelayPointsText(ms().Delays.DelayPointCount)); }

// The list and DelayPointList change together, so a generation started
// before the next Done writes exactly the points the list shows.
void DelayPointPicker::ClearDelayPoints_Click() {
    List1->clear();
    DXFReader1->DxfRefresh();
    clearDelayPoints();
    showActiveCount();
}

void DelayPointPicker::DeleteSelected_Click() {
    QListWidgetItem* item = List1->currentItem();
    // Nothing happens unless the current item is also selected.
    if (!item || !item->isSelected()) return;
    // The marker is drawn over in the background colour before its item goes.
    drawMarker(delayItemNumber(item->text()), OleWindowBackground);
    delete List1->takeItem(List1->row(item));
    // The whole store is rewritten from the remaining items, so its entries stay numbered from 1
    // without a gap.
    storeDelayPoints(pickedSegments());
    showActiveCount();
}

void DelayPointPicker::Done() {
    // An empty list asks nothing and leaves DelayPointList as it stands.
    if (List1->count() > 0) {
        const Dialogs::Answer answer =
            dialogs().question(QStringLiteral("Save Delay Points? "), QStringLiteral("Save Delay Points"));
        // Any answer but Yes drops the stored points, not just the new ones.
        if (answer == Dialogs::Answer::Yes)
            storeDelayPoints(pickedSegments());
        else
            clearDelayPoints();
    }
    hideForm();
}

// ---- drawing and list events ----------------------------------------------

void DelayPointPicker::DXFReader1_DxfMouseDown(int Button, int, float, float) {
    // Button 2 is the right button, and the menu opens at the pointer.
    if (Button == 2) popUp(OpenPopMenu);
}

void DelayPointPicker::DXFReader1_DxfMouseMove(int, int, float X, float Y) {
    // Draws the rubber band only between the first and second corner.
    if (!SecondCornerPending) return;
    setInfoPanel(QStringLiteral("Select window second point"));
    DXFReader1->DxfRubberBand(float(FirstCorner.x()), float(FirstCorner.y()), X, Y);
}

// The second corner is handled before the first. The mouse-up that sets the first corner therefore
// cannot also close the window, and a later mouse-up completes it.
void DelayPointPicker::DXFReader1_DxfMouseUp(int, int, float X, float Y) {
    if (SecondCornerPending) {
        DXFReader1->DxfZoomWindow(float(FirstCorner.x()), float(FirstCorner.y()), X, Y);
        DrawPickedMarkers();
        SecondCornerPending = false;
        setInfoPanel(QString());
        DXFReader1->setDxfCursorMode(0);
    }
    if (FirstCornerPending) {
        FirstCorner = QPointF(X, Y);
        setInfoPanel(QStringLiteral("Select window second point"));
        FirstCornerPending = false;
        SecondCornerPending = true;
    }
    if (SelectPending) {
        // A return of 0 means no line is under the point.
        const int32_t entity = CLng(DXFReader1->DxfPickEntity(X, Y));
        if (entity == 0) return;   // no line there: the next click picks again
        // Each segment is listed once; a repeat pick keeps SelectPending set.
        if (pickedSegments().contains(entity)) {
            dialogs().message(QStringLiteral("Delay Point Already Selected"));
            return;
        }
        addDelayPoint(entity);
    }
}

void DelayPointPicker::addDelayPoint(int32_t entity) {
    // An added point reaches DelayPointList only through Done, whereas delete and clear write it
    // at once.
    List1->addItem(delayItemText(entity));
    SelectPending = false;
    drawMarker(entity, OleRed);
    DXFReader1->setDxfCursorMode(0);
}

bool DelayPointPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The press selects the item under the pointer first, so the
            // menu's Delete takes the item the operator pointed at.
            QMetaObject::invokeMethod(this, guard([this] { List1_MouseDown(2); }), Qt::QueuedConnection);
        }
    }
    // The press still goes on to the list, which selects the item under the pointer.
    return FormBase::eventFilter(watched, event);
}

void DelayPointPicker::List1_MouseDown(int Button) {
    if (Button == 2) popUp(ManageList);
}

void DelayPointPicker::VScroll1_Change(int value) {
    // Pans vertically by the bar's move, mapping its -100 to 100 onto 1 to -1. A move from 0 to
    // 20, for example, pans from (1, 0) to (1, -0.2).
    DXFReader1->DxfPan(1.0f, float(LastScrollValue) / -100.0f, 1.0f, float(value) / -100.0f);
    DrawPickedMarkers();
    // Stored after the pan, so the next change moves by the difference from here.
    LastScrollValue = value;
}
