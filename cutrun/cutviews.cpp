#include "cutgen/datinfo.h"
#include "cutgen/samepointcount.h"
#include "cutgen/washout.h"
#include "cutrun/cutspeedslider.h"
#include "cutrun/cutwindow.h"
#include "cutrun/loadingprogress.h"
#include "machine/errorreport.h"
#include "machine/getdelaypoints.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "machine/vbconv.h"
#include "platform/asxtoolbar.h"
#include "platform/dialogs.h"
#include "platform/dxfreader.h"
#include "platform/programfolder.h"
#include "platform/runtimeerror.h"
#include <QCoreApplication>
#include <QGroupBox>
#include <QPointer>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>
#include <utility>

namespace {

// Errors that mean a file could not be opened at all, as against one that
// opened but did not hold what it should.
bool isOpenFailure(int number) {
    return number == Err::FileNotFound || number == Err::PathNotFound ||
           number == Err::PathFileAccessError || number == Err::BadFileNameOrNumber;
}

} // namespace

void CutWindow::Form_Activate() {
    if (isUnloaded()) return;
    // Before any event pass: a click waiting there that activates another
    // window finds the request to give back.
    raiseTimerResolution();
    placeCorner();
    mainWindowLink().setHomeControlEnabled(true);
    // A running cut keeps the speed its window shows.
    if (!loopRunning()) Slider1->showSpeed();
    asxToolbar1->setButtonEnabled(2, true);
    // A cut that runs in this window keeps Begin Cut disabled until it ends.
    if (!loopRunning()) asxToolbar1->setButtonEnabled(1, true);
    mainWindowLink().setToolbarVisible(false);
    // An activation that comes from the events of one that is still drawing
    // leaves the drawing to it: two at once would number the lines wrongly.
    if (rebuilding_) return;
    if (std::exchange(deactivatedWhileRebuilding_, false)) return;
    rebuildViews();
}

void CutWindow::Form_Deactivate() {
    if (rebuilding_) deactivatedWhileRebuilding_ = true;
    StepLoopWindow::Form_Deactivate();
}

void CutWindow::rebuildViews() {
    const QPointer<CutWindow> alive(this);
    rebuilding_ = true;
    struct Done {
        QPointer<CutWindow> window;
        ~Done() {
            if (!window) return;
            window->rebuilding_ = false;
            // Only the activation that follows at once, in the same handler,
            // is the interrupted one's echo; a later one reads afresh.
            if (window->deactivatedWhileRebuilding_)
                QTimer::singleShot(0, window, [w = window] { w->deactivatedWhileRebuilding_ = false; });
        }
    } done{alive};

    Frame4->show();
    if (design_.eventPass == Design::EventPass::BeforeTimerCall) {
        QCoreApplication::processEvents();
        if (unloadedOrGone(alive)) return;
    }
    if (!readDatInfoFile()) return;
    if (design_.eventPass == Design::EventPass::AfterDatInfo) {
        QCoreApplication::processEvents();
        if (unloadedOrGone(alive)) return;
    }
    if (!loadProfiles()) return;
    if (unloadedOrGone(alive)) return;
    Frame4->hide();
    DXFReader2->DxfRefresh();
    if (!activationStep([] { GetDelayPoints(); })) return;
    activationStep([this] { DrawDelayMarkers(); });
}

bool CutWindow::activationStep(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const RuntimeError& e) {
        if (design_.skipsFailingSteps) return true;
        ErrorReport(e, QString::fromLatin1(design_.activationTag));
        return false;
    }
}

bool CutWindow::readDatInfoFile() {
    DatInfoRecord record;
    try {
        record = readDatInfo(programFile(QStringLiteral("datinfo.ct3")), design_.washoutRecord);
    } catch (const RuntimeError& e) {
        if (isOpenFailure(e.number()) || !design_.washoutRecord) {
            ErrorReport(e, QString::fromLatin1(design_.activationTag));
        } else {
            hideOutOfReach();
        }
        return false;
    }
    DatInfo& dat = ms().Dat;
    dat.LeftDatPath = record.LeftDatPath;
    dat.RightDatPath = record.RightDatPath;
    dat.LeftChord = record.LeftChord;
    dat.RightChord = record.RightChord;
    if (design_.washoutRecord) {
        LeftWashout = record.LeftWashout;
        RightWashout = record.RightWashout;
        LeftWashoutAngle = record.LeftWashoutAngle;
        RightWashoutAngle = record.RightWashoutAngle;
    }
    return true;
}

bool CutWindow::loadProfiles() {
    const QPointer<CutWindow> alive(this);
    const DatInfo& dat = ms().Dat;
    // A profile that cannot be opened ends the activation in both windows;
    // one that opens but cannot be read is a failing step of its own.
    DatProfile left, right;
    for (auto [profile, path] : {std::pair{&left, dat.LeftDatPath}, std::pair{&right, dat.RightDatPath}}) {
        try {
            *profile = readDatProfile(path);
        } catch (const RuntimeError& e) {
            if (isOpenFailure(e.number()) || !design_.skipsFailingSteps) {
                ErrorReport(e, QString::fromLatin1(design_.activationTag));
                return false;
            }
            profile->points.clear();
        }
    }
    if (!samePointCount(left, right)) return false;
    const int n = left.count();

    bool ok = activationStep([&] {
        float leftScale = 1.0f, rightScale = 1.0f;
        if (dat.LeftChord > dat.RightChord) rightScale = CSng(dat.RightChord / dat.LeftChord);
        if (dat.RightChord > dat.LeftChord) leftScale = CSng(dat.LeftChord / dat.RightChord);
        LeftProfileScale = leftScale;
        RightProfileScale = rightScale;
    });
    if (!ok) return false;

    auto shear = [this](DatProfile& side, const QString& flag, const QString& angle) {
        if (design_.washoutRecord && flag == QLatin1String("1")) applyWashout(side, angle);
    };
    ok = activationStep([&] { shear(left, LeftWashout, LeftWashoutAngle); });
    if (!ok) return false;
    LeftProfilePoints = left.points;
    ProgressBar1->setRange(0, 2 * n);
    drawSide(DXFReader1, LeftProfilePoints, LeftProfileScale, 0);
    if (unloadedOrGone(alive)) return false;
    DXFReader1->DxfRefresh();

    ok = activationStep([&] { shear(right, RightWashout, RightWashoutAngle); });
    if (!ok) return false;
    RightProfilePoints = right.points;
    drawSide(DXFReader2, RightProfilePoints, RightProfileScale, n);
    return !unloadedOrGone(alive);
}

void CutWindow::drawSide(DXFReader* view, const std::vector<ProfilePoint>& points, float scale, int base) {
    const QPointer<CutWindow> alive(this);
    // The view is drawn afresh, so that line k is segment k of the profile
    // the working set holds now, whatever an earlier activation drew.
    view->DxfClear();
    const double s = scale;
    const int n = static_cast<int>(points.size());
    for (int i = 2; i <= n; ++i) {
        ProgressBar1->advanceTo(base + i);
        QCoreApplication::processEvents();
        if (unloadedOrGone(alive)) return;
        const ProfilePoint& a = points[static_cast<size_t>(i - 2)];
        const ProfilePoint& b = points[static_cast<size_t>(i - 1)];
        DxfEntity& e = view->DxfAddEntity();
        e.EntityType = QStringLiteral("LINE");
        e.X0 = s * a.x;
        e.Y0 = s * a.y;
        e.x1 = s * b.x;
        e.y1 = s * b.y;
        e.LayerName = view->DxfCurrentLayer();
        e.Color = 7;
    }
}

void CutWindow::DrawDelayMarkers() {
    const DelayPointList& list = ms().Delays;
    const int32_t count =
        std::min<int32_t>(list.DelayPointCount, static_cast<int32_t>(list.DelayPoints.size()) - 1);
    for (int32_t i = 1; i <= count; ++i) {
        const int32_t e = list.DelayPoints[static_cast<size_t>(i)];
        for (DXFReader* view : {DXFReader1, DXFReader2}) {
            // A point the view holds no line for (after a point-count
            // message left it empty) has no place to be marked.
            if (e < 1 || e > view->DxfEntities().Count()) continue;
            const DxfEntity& line = view->DxfEntities().Item(e);
            view->DxfDrawCircle(static_cast<float>(line.x1), static_cast<float>(line.y1), 0.01f,
                                kCutTraceColour);
        }
    }
}

void CutWindow::VScroll1_Change() { panTogether(0); }
void CutWindow::VScroll2_Change() { panTogether(1); }

void CutWindow::panTogether(int moved) {
    QScrollBar* bars[2] = {VScroll1, VScroll2};
    DXFReader* views[2] = {DXFReader1, DXFReader2};
    auto pan = [&](int side) {
        const double value = bars[side]->value();
        views[side]->DxfPan(1, static_cast<float>(-lastScroll_[side] / 100), 1,
                            static_cast<float>(-value / 100));
        lastScroll_[side] = value;
    };
    // The other bar's change, run from setValue below, only pans its view:
    // the markers are drawn once, when both views stand where they belong.
    if (panning_) {
        pan(moved);
        return;
    }
    panning_ = true;
    const int other = 1 - moved;
    pan(moved);
    bars[other]->setValue(bars[moved]->value());
    pan(other);
    panning_ = false;
    DrawDelayMarkers();
    Slider1->setFocus();
}
