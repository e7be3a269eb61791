/*
 * Builds the generator window shared by the wing and foam variants and runs one cut-file
 * generation from it. The constructor lays out the profile, optional washout, chord and progress
 * rows and connects the buttons and toolbar. GenerateCutFile reads the boxes into a
 * GenerationRequest and gives the routine a GeneratorRunView, which reads stop_flag and drives the
 * progress widgets while the routine lets events run. running_ makes Browse, Reset and Add Delay
 * Points do nothing during a run, and closeEvent with unloadAfterRun_ holds the unload back until
 * the routine has returned.
 */
#include "cutgen/generatorwindow.h"
#include "cutgen/generatecutfile.h"
#include "machine/exclusivework.h"
#include "machine/getdelaypoints.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "machine/namedcontrols.h"
#include "machine/vbconv.h"
#include "machine/windowregistry.h"
#include "motion/stopmovement.h"
#include "platform/asxtoolbar.h"
#include "platform/dialogs.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

// The window as the generation routine sees it. The window may be closed
// or deleted in the events of a run; then the run is told to stop and the
// display calls go nowhere.
class GeneratorRunView : public GenerationView {
public:
    explicit GeneratorRunView(GeneratorWindow* form) : form_(form) {}
    void clearStop() override {
        if (form_) form_->stop_flag = 0;
    }
    // A deleted window counts as a stop request, so the routine winds down and puts the working
    // set back instead of running on with no window to report to.
    bool stopRequested() const override { return !form_ || form_->stop_flag == 1; }
    void beginBusy() override { QApplication::setOverrideCursor(Qt::WaitCursor); }
    void showSegment(int32_t i, int32_t m, int32_t n) override {
        if (!form_) return;
        form_->ProgressBar1->setVisible(true);
        form_->ProgressBar1->setMaximum(n);
        form_->Label12->setVisible(true);
        // The expression reduces to about 0.8 times i, truncated by the int cast: with i = 7 and n
        // = 20, 7/20*20*0.8 = 5.6 gives 5 against a maximum of 20.
        const float value = static_cast<float>((double(i) / double(n)) * double(n) * 0.8);
        form_->ProgressBar1->setValue(static_cast<int>(value));
        form_->Text5->setText(QString::number(i));
        form_->Label6->setText(QString::number(m));
    }
    void endBusy() override { QApplication::restoreOverrideCursor(); }
    void showIdle() override {
        if (form_) form_->showIdleDisplay();
    }

private:
    // QPointer turns null when the window is deleted, which is how each call above notices a
    // window destroyed in the run's events.
    QPointer<GeneratorWindow> form_;
};

// Rows are placed top to bottom by a running row index. The washout rows exist only when
// texts.washout is set, so left_check, right_check, left_amount and right_amount stay null in the
// foam window, and Reset checks them before use.
GeneratorWindow::GeneratorWindow(const Texts& texts) : texts_(texts) {
    setObjectName(QString::fromLatin1(texts.name));
    setWindowTitle(QString::fromLatin1(texts.caption));

    asxToolbar1 = new AsxToolbar(this);
    asxToolbar1->setObjectName(QStringLiteral("asxToolbar1"));
    asxToolbar1->addButton(QStringLiteral("Generate"), {}, QStringLiteral("Generate Cut File"));
    asxToolbar1->addButton(QStringLiteral("Reset"), {}, QStringLiteral("Reset Values"));
    asxToolbar1->addButton(QStringLiteral("Stop"), {}, QStringLiteral("Stop Generation"));
    asxToolbar1->addSeparator();
    asxToolbar1->addButton(QStringLiteral("Add Delay Points"), {}, QStringLiteral("Add Delay Points"));
    asxToolbar1->addSeparator();
    asxToolbar1->addButton(QStringLiteral("Done"), {}, QStringLiteral("Done"));

    auto* grid = new QGridLayout;
    int row = 0;
    Label1 = namedLabel(this, "Label1", QStringLiteral("Select DAT File for Left Cutting Tower"));
    Text1 = namedTextBox(this, "Text1", {});
    Command2 = namedButton(this, "Command2", "Browse");
    grid->addWidget(Label1, row++, 0, 1, 4);
    grid->addWidget(Text1, row, 0, 1, 3);
    grid->addWidget(Command2, row++, 3);
    if (texts.washout) {
        Label10 = namedLabel(this, "Label10", QStringLiteral("Include +/- washout"));
        left_check = new QCheckBox(this);
        left_check->setObjectName(QStringLiteral("left_check"));
        Label11 = namedLabel(this, "Label11", QStringLiteral("Amount"));
        left_amount = namedTextBox(this, "left_amount", QStringLiteral("0"));
        Label13 = namedLabel(this, "Label13", QStringLiteral("Degrees"));
        auto* washout = new QHBoxLayout;
        for (QWidget* w : {static_cast<QWidget*>(Label10), static_cast<QWidget*>(left_check),
                           static_cast<QWidget*>(Label11), static_cast<QWidget*>(left_amount),
                           static_cast<QWidget*>(Label13)})
            washout->addWidget(w);
        grid->addLayout(washout, row++, 0, 1, 4);
    }
    Label2 = namedLabel(this, "Label2", QStringLiteral("Select DAT file for Right Cutting Tower"));
    Text2 = namedTextBox(this, "Text2", {});
    Command3 = namedButton(this, "Command3", "Browse");
    grid->addWidget(Label2, row++, 0, 1, 4);
    grid->addWidget(Text2, row, 0, 1, 3);
    grid->addWidget(Command3, row++, 3);
    if (texts.washout) {
        Label16 = namedLabel(this, "Label16", QStringLiteral("Include +/- washout"));
        right_check = new QCheckBox(this);
        right_check->setObjectName(QStringLiteral("right_check"));
        Label15 = namedLabel(this, "Label15", QStringLiteral("Amount"));
        right_amount = namedTextBox(this, "right_amount", QStringLiteral("0"));
        Label14 = namedLabel(this, "Label14", QStringLiteral("Degrees"));
        auto* washout = new QHBoxLayout;
        for (QWidget* w : {static_cast<QWidget*>(Label16), static_cast<QWidget*>(right_check),
                           static_cast<QWidget*>(Label15), static_cast<QWidget*>(right_amount),
                           static_cast<QWidget*>(Label14)})
            washout->addWidget(w);
        grid->addLayout(washout, row++, 0, 1, 4);
    }
    Label8 = namedLabel(this, "Label8", QString::fromLatin1(texts.leftChordLabel));
    // Both chord boxes start at 1 inch; Reset empties them rather than restoring this value.
    Text6 = namedTextBox(this, "Text6", QStringLiteral("1"));
    Label3 = namedLabel(this, "Label3", QStringLiteral("inches"));
    grid->addWidget(Label8, row, 0, 1, 2);
    grid->addWidget(Text6, row, 2);
    grid->addWidget(Label3, row++, 3);
    Label9 = namedLabel(this, "Label9", QString::fromLatin1(texts.rightChordLabel));
    Text7 = namedTextBox(this, "Text7", QStringLiteral("1"));
    Label4 = namedLabel(this, "Label4", QStringLiteral("inches"));
    grid->addWidget(Label9, row, 0, 1, 2);
    grid->addWidget(Text7, row, 2);
    grid->addWidget(Label4, row++, 3);
    Label5 = namedLabel(this, "Label5", QStringLiteral("Cutting Step"));
    Text5 = namedTextBox(this, "Text5", {});
    Label7 = namedLabel(this, "Label7", QStringLiteral("of"));
    Label6 = namedLabel(this, "Label6", {});
    grid->addWidget(Label5, row, 0);
    grid->addWidget(Text5, row, 1);
    grid->addWidget(Label7, row, 2);
    grid->addWidget(Label6, row++, 3);
    Label12 = namedLabel(this, "Label12", QStringLiteral("Creating cut file"));
    Label12->setVisible(false);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The 0 to 100 range is only the idle state: showSegment sets the maximum to the point count
    // and showIdleDisplay sets it back to 100.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(false);
    grid->addWidget(Label12, row++, 0, 1, 4);
    grid->addWidget(ProgressBar1, row++, 0, 1, 4);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(asxToolbar1);
    layout->addLayout(grid);

    connect(Command2, &QPushButton::clicked, this, guard([this] { Command2_Click(); }));
    connect(Command3, &QPushButton::clicked, this, guard([this] { Command3_Click(); }));
    connect(asxToolbar1, &AsxToolbar::ButtonClick, this,
            [this](int index) { guarded([this, index] { asxToolbar1_ButtonClick(index); }); });
}

void GeneratorWindow::asxToolbar1_ButtonClick(int index) {
    // Reset and Add Delay Points return while running_ is set, Generate relies on ExclusiveWork,
    // and Stop and Done act in any state; any index not listed is ignored.
    switch (index) {
    case 1: GenerateCutFile(); break;
    case 2: Reset(); break;
    case 3: StopMovement(stop_flag); break;
    case 5: AddDelayPoints(); break;
    case 7: Done(); break;
    default: break;
    }
}

// Shared by both Browse buttons; its callers take an empty result as a cancel and leave box and
// path unchanged.
QString GeneratorWindow::browse() {
    Dialogs::FileRequest r;
    r.title = QStringLiteral("Select DAT File");
    r.filter = QStringLiteral("DAT File (*.DAT *.dat);;COR File (*.COR *.cor);;All (*)");
    r.defaultExt = QStringLiteral("dat");
    r.fileName.clear();
    r.mustExist = false;
    r.overwritePrompt = true;
    return dialogs().openFile(r);
}

// The chosen path goes both into the box and into ms().Dat.LeftDatPath; ignored during a run so
// the path cannot change under it.
void GeneratorWindow::Command2_Click() {
    if (running_) return;
    const QString chosen = browse();
    if (chosen.isEmpty()) return;
    Text1->setText(chosen);
    ms().Dat.LeftDatPath = chosen;
}

void GeneratorWindow::Command3_Click() {
    if (running_) return;
    const QString chosen = browse();
    if (chosen.isEmpty()) return;
    Text2->setText(chosen);
    ms().Dat.RightDatPath = chosen;
}

void GeneratorWindow::GenerateCutFile() {
    // The run resets the working set, appends to it segment by segment and
    // backs it up and restores it through fixed file names: a second run
    // from its events, in either generator window, would mix two cuts.
    ExclusiveWork work = ExclusiveWork::begin(WorkKind::Generation, windowTitle(),
                                              QStringLiteral("Generate"));
    // When begin yields no work, nothing is read from the boxes and no run starts.
    if (!work) return;
    GenerationRequest request;
    request.routineTag = routineTag();
    DatInfoRecord& info = request.info;
    info.LeftDatPath = Text1->text();
    info.RightDatPath = Text2->text();
    // Val takes the leading number of the text, so a box emptied by Reset gives a chord of 0,
    // which generatorStepCount reports as error 11.
    info.LeftChord = Val(Text6->text());
    info.RightChord = Val(Text7->text());
    if (texts_.washout) {
        // The "1"/"0" texts are kept on the window and copied into the DAT record; the two
        // booleans set below are what decide whether each side is sheared.
        LeftWashout = left_check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        RightWashout = right_check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        LeftWashoutAngle = left_amount->text();
        RightWashoutAngle = right_amount->text();
        info.hasWashout = true;
        info.LeftWashout = LeftWashout;
        info.RightWashout = RightWashout;
        info.LeftWashoutAngle = LeftWashoutAngle;
        info.RightWashoutAngle = RightWashoutAngle;
        request.leftWashoutChecked = left_check->isChecked();
        request.rightWashoutChecked = right_check->isChecked();
    }

    // The routine lets events run, and those may delete this window; checking alive before
    // touching running_ avoids writing into a destroyed object.
    const QPointer<GeneratorWindow> alive(this);
    running_ = true;
    GeneratorRunView view(this);
    const GenerationEnd end = ::GenerateCutFile(request, view);
    if (!alive) return;
    running_ = false;
    // std::exchange reads and clears the flag that closeEvent set, so a close during a run unloads
    // the window only after the routine has put the working set back.
    if (std::exchange(unloadAfterRun_, false)) {
        unloadForm();
        return;
    }
    // Only a cancelled save hides the window; every other end leaves it shown with its boxes as
    // they were.
    if (end == GenerationEnd::SaveCancelled) hideForm();
}

// Returns the display to its between-runs state, including the maximum of 100 that showSegment
// replaced with the point count.
void GeneratorWindow::showIdleDisplay() {
    Text5->setText(QStringLiteral(" "));
    ProgressBar1->setVisible(false);
    Label12->setVisible(false);
    ProgressBar1->setMaximum(100);
}

// The washout check boxes keep their state; only the amount boxes are set back to 0, and only
// where they exist.
void GeneratorWindow::Reset() {
    if (running_) return;
    Text1->clear();
    Text2->clear();
    Text5->clear();
    Text6->clear();
    Text7->clear();
    if (left_amount) left_amount->setText(QStringLiteral("0"));
    if (right_amount) right_amount->setText(QStringLiteral("0"));
    ProgressBar1->setVisible(false);
}

void GeneratorWindow::AddDelayPoints() {
    if (running_) return;
    // Only checks that both path boxes have text, not that the files exist.
    if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
        dialogs().message(QStringLiteral("DAT file must be entered to add delay points"),
                          QStringLiteral("DAT File not Found"));
        return;
    }
    showWindow(QStringLiteral("DelayForm"));
}

void GeneratorWindow::Done() { hideForm(); }

void GeneratorWindow::Form_Activate() {
    placeStandard();
    setStatusPanel(MainWindowLink::InfoPanel, activeDelayPointsText(ms().Delays.DelayPointCount));
}

// Unloading sets stop_flag so that a run still in progress sees stopRequested() at its next check.
void GeneratorWindow::Form_Unload() { stop_flag = 1; }

void GeneratorWindow::closeEvent(QCloseEvent* event) {
    // Outside a run the close goes through the normal path unchanged.
    if (!running_) {
        FormBase::closeEvent(event);
        return;
    }
    // During a run the close is refused for now: the stop is requested and GenerateCutFile unloads
    // the window once the routine returns.
    stop_flag = 1;
    unloadAfterRun_ = true;
    event->ignore();
}
