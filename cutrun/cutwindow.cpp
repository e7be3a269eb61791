#include "cutrun/cutwindow.h"
#include "cutrun/cutreplay.h"
#include "cutrun/cutspeedslider.h"
#include "cutrun/hotwire.h"
#include "cutrun/loadingprogress.h"
#include "machine/errorreport.h"
#include "machine/exclusivework.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "machine/namedcontrols.h"
#include "machine/vbconv.h"
#include "machine/windowregistry.h"
#include "platform/asxtoolbar.h"
#include "platform/dialogs.h"
#include "platform/dxfreader.h"
#include "platform/runtimeerror.h"
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <exception>
#include <utility>

bool CutWindow::anyCutRunning() { return ExclusiveWork::isRunning(WorkKind::Cut); }

CutWindow::CutWindow(const Design& design) : design_(design) {
    setObjectName(QString::fromLatin1(design.formName));
    setWindowTitle(QString::fromLatin1(design.caption));
    buildControls();
}

void CutWindow::buildControls() {
    asxToolbar1 = new AsxToolbar(this);
    asxToolbar1->setObjectName(QStringLiteral("asxToolbar1"));
    asxToolbar1->addButton(QStringLiteral("Begin Cut"), {}, QString::fromLatin1(design_.beginTip));
    asxToolbar1->addButton(QStringLiteral("Stop"), {}, QString::fromLatin1(design_.stopTip));
    asxToolbar1->addButton(kHotWireOff, {}, QString::fromLatin1(design_.hotWireTip));
    asxToolbar1->addButton(QStringLiteral("Pause Cut"), {}, QString::fromLatin1(design_.pauseTip));
    asxToolbar1->addSeparator();

    Label8 = namedLabel(this, "Label8", QStringLiteral("Cutting Speed Adjustment"));
    Label9 = namedLabel(this, "Label9", QStringLiteral("Cut Speed in./minute"));
    Label4 = namedLabel(this, "Label4", QStringLiteral("Label4"));
    Slider1 = new CutSpeedSlider(this, Label4);
    delayCaptionLabel = namedLabel(this, design_.delayCaptionName, QStringLiteral("Delay Value"));
    Text1 = namedTextBox(this, "Text1", QStringLiteral("1"));
    delayUnitLabel = namedLabel(this, design_.delayUnitName, QStringLiteral("milliseconds"));
    percentCaptionLabel = namedLabel(this, design_.percentCaptionName, QStringLiteral("Percent Complete"));
    Label5 = new PacedLabel(QStringLiteral("0"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label2 = namedLabel(this, "Label2", QStringLiteral("%"));

    Frame1 = new QGroupBox(QStringLiteral("Left Cut Profile"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    DXFReader1 = new DXFReader(Frame1);
    DXFReader1->setObjectName(QStringLiteral("DXFReader1"));
    VScroll1 = new QScrollBar(Qt::Vertical, Frame1);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    Frame2 = new QGroupBox(QStringLiteral("Right Cut Profile"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    DXFReader2 = new DXFReader(Frame2);
    DXFReader2->setObjectName(QStringLiteral("DXFReader2"));
    VScroll2 = new QScrollBar(Qt::Vertical, Frame2);
    VScroll2->setObjectName(QStringLiteral("VScroll2"));
    Frame4 = new QGroupBox(QStringLiteral("Loading Drawing"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    ProgressBar1 = new LoadingProgress(Frame4);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 0);
    Frame4->hide();

    connect(asxToolbar1, &AsxToolbar::ButtonClick, this,
            [this](int index) { guarded([this, index] { asxToolbar1_ButtonClick(index); }); });
    connect(Text1, &QLineEdit::textChanged, this, guard([this] { Text1_Change(); }));
    connect(Slider1, &CutSpeedSlider::KeyDown, this,
            [this](int code, int shift) { guarded([this, code, shift] { Slider1_KeyDown(code, shift); }); });
    connect(VScroll1, &QScrollBar::valueChanged, this, guard([this] { VScroll1_Change(); }));
    connect(VScroll2, &QScrollBar::valueChanged, this, guard([this] { VScroll2_Change(); }));
}

void CutWindow::setUpView(DXFReader* view) {
    view->DxfClear();
    view->setDxfCurrentLayer(QStringLiteral("0"));
    view->setDxfCurrentColor(7);
    view->setDxfSetupFlag(1);
    view->DxfZoomLimits();
    view->setDxfLimitMinX(design_.limitMinX);
    view->setDxfLimitMinY(design_.limitMinY);
    view->setDxfLimitMaxX(design_.limitMaxX);
    view->setDxfLimitMaxY(design_.limitMaxY);
    view->DxfSetView(design_.viewX1, design_.viewY1, design_.viewX2, design_.viewY2);
    view->setDxfSetupMode(0);
    const QDateTime now = QDateTime::currentDateTime();
    view->setDxfDateStamp1(now);
    view->setDxfDateStamp2(now);
    view->DxfRefresh();
}

void CutWindow::Form_Load() {
    asxToolbar1->setButtonEnabled(3, hotWireInUse());
    if (asxToolbar1->ButtonEnabled(3)) showWireAsItIs();
    setUpView(DXFReader1);
    setUpView(DXFReader2);
    layOut();
    for (DXFReader* view : {DXFReader1, DXFReader2}) view->DxfRefresh();
    for (QScrollBar* bar : {VScroll1, VScroll2}) {
        const QSignalBlocker quiet(bar);
        bar->setRange(-100, 100);
        bar->setValue(0);
    }
    lastScroll_[0] = lastScroll_[1] = 0;
}

void CutWindow::layOut() {
    auto px = [this](double twips) { return twipsToPixelsX(twips, this); };
    auto py = [this](double twips) { return twipsToPixelsY(twips, this); };
    const QSize client = clientRoomForChild();
    const int width = qMax(client.width() - px(200), px(6000));
    const int height = qMax(client.height() - py(100), py(5000));
    resize(width, height);

    // The run's controls in one row under the tool bar, each column at its
    // design place unless the texts before it need more room.
    const int bar = asxToolbar1->sizeHint().height();
    asxToolbar1->setGeometry(0, 0, width, bar);
    const int row = bar + py(30);
    const int h = qMax(py(285), Text1->minimumSizeHint().height());
    auto wide = [&](QWidget* w, double twips) { return qMax(px(twips), w->minimumSizeHint().width()); };
    int right = 0;
    auto columnAt = [&](double twips) { return qMax(px(twips), right + px(100)); };
    int x = columnAt(150);
    Label8->setGeometry(x, row, wide(Label8, 2400), h);
    Slider1->setGeometry(x, row + h, wide(Slider1, 2400), h);
    right = qMax(Label8->geometry().right(), Slider1->geometry().right());
    x = columnAt(2700);
    Label9->setGeometry(x, row, wide(Label9, 1700), h);
    Label4->setGeometry(x, row + h, wide(Label4, 1700), h);
    right = qMax(Label9->geometry().right(), Label4->geometry().right());
    x = columnAt(4500);
    delayCaptionLabel->setGeometry(x, row, wide(delayCaptionLabel, 1200), h);
    Text1->setGeometry(x, row + h, px(900), h);
    delayUnitLabel->setGeometry(x + px(950), row + h, wide(delayUnitLabel, 1100), h);
    right = qMax(delayCaptionLabel->geometry().right(), delayUnitLabel->geometry().right());
    x = columnAt(6700);
    percentCaptionLabel->setGeometry(x, row, wide(percentCaptionLabel, 1600), h);
    Label5->setGeometry(x, row + h, px(600), h);
    Label2->setGeometry(x + px(650), row + h, wide(Label2, 300), h);

    const int frameWidth = static_cast<int>(0.97 * width);
    const int frameHeight = static_cast<int>(0.42 * height);
    const int frame1Top = qMax(py(750), row + 2 * h + py(60));
    Frame1->setGeometry(px(150), frame1Top, frameWidth, frameHeight);
    Frame2->setGeometry(px(150), frame1Top + frameHeight + py(150), frameWidth, frameHeight);
    const int drawingWidth = static_cast<int>(0.98 * frameWidth);
    const int drawingHeight = static_cast<int>(0.9 * frameHeight);
    const int drawingLeft = (frameWidth - drawingWidth) / 2;
    const int drawingTop = frameHeight - drawingHeight - py(60);
    for (auto [view, scroll] : {std::pair{DXFReader1, VScroll1}, std::pair{DXFReader2, VScroll2}}) {
        view->setGeometry(drawingLeft, drawingTop, drawingWidth, drawingHeight);
        scroll->setGeometry(drawingLeft + drawingWidth - px(200), drawingTop, px(200), drawingHeight);
        scroll->raise();
    }
    Frame4->setGeometry(width / 2 - px(2000), frame1Top + frameHeight / 2, px(4000), py(700));
    ProgressBar1->setGeometry(px(120), py(280), px(3760), py(300));
}

void CutWindow::asxToolbar1_ButtonClick(int index) {
    switch (index) {
    case 1: BeginCut(); break;
    case 2: StopCut(); break;
    case 3: ToggleHotWire(); break;
    case 4: PauseCut(); break;
    default: break;
    }
}

void CutWindow::ToggleHotWire() {
    if (asxToolbar1->ButtonCaption(3) == kHotWireOn) {
        // Off is written at the line's off level, never by inverting its bit:
        // an inversion would switch the wire on while the button says OFF
        // whenever the bit was changed elsewhere or the setup now names
        // another line or polarity. A failure goes to the click's guard.
        switchWireOff();
        return;
    }
    // The caption says ON only once a line is at its on level: with "Not
    // Used", an unknown pin or no polarity nothing is written, and a failed
    // write raises before the caption changes.
    const HotWireLine line = currentHotWireLine();
    if (!writeHotWire(line, true)) return;
    lineSwitchedOn_ = line;
    asxToolbar1->setButtonCaption(3, kHotWireOn);
}

void CutWindow::switchWireOff() {
    // Each write is tried even when the other fails; the first failure is
    // reported afterwards.
    std::exception_ptr failed;
    HotWireLine line;
    bool written = false;
    try {
        line = currentHotWireLine();
        written = writeHotWire(line, false);
    } catch (...) {
        failed = std::current_exception();
    }
    if (lineSwitchedOn_ && (!written || !(*lineSwitchedOn_ == line))) {
        try {
            writeHotWire(*lineSwitchedOn_, false);
        } catch (...) {
            if (!failed) failed = std::current_exception();
        }
    }
    if (failed) std::rethrow_exception(failed);
    lineSwitchedOn_.reset();
    asxToolbar1->setButtonCaption(3, kHotWireOff);
}

void CutWindow::switchWireOffReportingFailure() {
    try {
        switchWireOff();
    } catch (...) {
        guarded([failed = std::current_exception()] { std::rethrow_exception(failed); });
    }
}

void CutWindow::takeWireOutOfReach() {
    if (asxToolbar1->ButtonCaption(3) == kHotWireOn) switchWireOffReportingFailure();
}

void CutWindow::showWireAsItIs() {
    // A wire left on (the program killed mid-cut) shows ON, so that one
    // click switches it off; where the port cannot tell, the button starts
    // at OFF as designed.
    try {
        const HotWireLine line = currentHotWireLine();
        if (readHotWire(line) != true) return;
        lineSwitchedOn_ = line;
        asxToolbar1->setButtonCaption(3, kHotWireOn);
    } catch (const RuntimeError&) {
        // A port that cannot be read tells nothing.
    }
}

void CutWindow::hideOutOfReach() {
    const bool cutting = loopRunning();
    // As a Stop: the cut ends after its step in progress, and its end
    // hides the window.
    if (cutting) {
        StopCut();
        hideAfterCut_ = true;
    }
    // The wire goes off before the message opens, which may stay open for
    // as long as the operator likes.
    takeWireOutOfReach();
    dialogs().message(washoutMissingText());
    if (!cutting) hideForm();
}

QString CutWindow::washoutMissingText() {
    return QStringLiteral("Washout data not included with Cut File.  Either reload correct Cut File or "
                          "regenerate the Cut File and try again.");
}

void CutWindow::Text1_Change() {
    if (Text1->text() == QLatin1String("0")) Text1->setText(QStringLiteral("1"));
}

void CutWindow::Slider1_KeyDown(int keyCode, int) {
    switch (keyCode) {
    case 107:
        DXFReader1->DxfZoomIn();
        DXFReader2->DxfZoomIn();
        DrawDelayMarkers();
        break;
    case 109:
        DXFReader1->DxfZoomOut();
        DXFReader2->DxfZoomOut();
        DrawDelayMarkers();
        break;
    case 116:
        showWindow(QStringLiteral("Form15"));
        break;
    default:
        break;
    }
}

void CutWindow::Form_QueryUnload() {
    stop_flag = 1;
    Label5->setText(QStringLiteral("0"));
    mainWindowLink().setToolbarVisible(true);
    queryUnloadDone_ = true;
}

void CutWindow::Form_Unload() {
    // The wire goes off before anything else; a failing write is still
    // reported, after the window has done the rest of its unload.
    stop_flag = 1;
    std::exception_ptr failed;
    try {
        switchWireOff();
    } catch (...) {
        failed = std::current_exception();
    }
    if (!queryUnloadDone_) Form_QueryUnload();
    Form_Deactivate();
    if (failed) std::rethrow_exception(failed);
}

void CutWindow::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    const bool cutting = loopRunning();
    StepLoopWindow::closeEvent(event);
    // The wire goes off at once, not when the cut lets go of the window.
    if (cutting) switchWireOffReportingFailure();
}

void CutWindow::BeginCut() {
    // Begin Cut is disabled during a cut; a click that still reaches here
    // from a running cut's events starts nothing.
    if (loopRunning()) return;
    // Nor while anything else (a cut in the other window included) drives
    // the machine or writes the working set this cut reads.
    const ExclusiveWork work = ExclusiveWork::begin(WorkKind::Cut, windowTitle(), QStringLiteral("Begin Cut"));
    if (!work) return;
    // Kept apart from the window, which the run's events may delete.
    const QString runTag = QString::fromLatin1(design_.runTag);
    // Ends every run: after its end, a stop, an error, or the window
    // unloaded under it by the program's exit.
    const RunningLoop running(this);

    try {
        asxToolbar1->setButtonEnabled(1, false);
        stop_flag = 0;
        setCursor(Qt::BusyCursor);
        Slider1->setFocus();
        const Currency dwell = Currency::fromDouble(Val(Text1->text()));
        ms().Timing.DelayValueMs = dwell;
        CutReplay run(this, dwell);
        run.execute();
    } catch (const RuntimeError& e) {
        ErrorReport(e, runTag);
    }
}

void CutWindow::loopEnded() {
    asxToolbar1->setButtonEnabled(1, true);
    DXFReader1->DxfRefresh();
    DXFReader2->DxfRefresh();
    DrawDelayMarkers();
    unsetCursor();
    if (std::exchange(hideAfterCut_, false)) {
        takeWireOutOfReach();
        hideForm();
    }
}

void CutWindow::StopCut() {
    stop_flag = 1;
    Label5->setText(QStringLiteral("0"));
}

void CutWindow::PauseCut() {
    dialogs().message(QStringLiteral(" Cutting Process Paused \r Click OK to Continue"));
}
