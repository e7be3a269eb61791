#include "shell/wiringtroubleshooter.h"
#include "machine/exclusivework.h"
#include "machine/setupwindow.h"
#include "machine/machinestate.h"
#include "machine/namedcontrols.h"
#include "machine/stepoutput.h"
#include "machine/vbconv.h"
#include "platform/asxtoolbar.h"
#include "platform/programfolder.h"
#include "platform/richtextreader.h"
#include "shell/troubleshooterpins.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
FormSlot<WiringTroubleshooter> slot;

const Currency halfCycleMs = Currency::fromInt(250);

QLabel* pinLabel(QWidget* parent, const char* name) {
    auto* label = namedLabel(parent, name, QStringLiteral("x"));
    // Room for any pin text the setup may hold, since the window is laid out
    // before activation copies the texts in.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("Combo1 ")));
    return label;
}

// The setup's pin assignment as the window shows it: each pin text beside
// its caption, and the box of the setup it is copied from at activation.
struct ShownPin {
    const char* caption;
    const char* name;
    QLabel* WiringTroubleshooter::*label;
    QComboBox* SetupWindow::*setupBox;
};
const ShownPin shownPins[] = {
    {"X1 Dir.", "x1dir", &WiringTroubleshooter::x1dir, &SetupWindow::x1_dir},
    {"X1 Step", "x1step", &WiringTroubleshooter::x1step, &SetupWindow::x1_step},
    {"Y1 Dir.", "y1dir", &WiringTroubleshooter::y1dir, &SetupWindow::y1_dir},
    {"Y1 Step", "y1step", &WiringTroubleshooter::y1step, &SetupWindow::y1_step},
    {"X2 Dir.", "x2dir", &WiringTroubleshooter::x2dir, &SetupWindow::x2_dir},
    {"X2 Step", "x2step", &WiringTroubleshooter::x2step, &SetupWindow::x2_step},
    {"Y2 Dir.", "y2dir", &WiringTroubleshooter::y2dir, &SetupWindow::y2_dir},
    {"Y2 Step", "y2step", &WiringTroubleshooter::y2step, &SetupWindow::y2_step},
};

// The motors the setup reverses, in the order of their boxes Check1-Check4.
struct ShownReversal {
    const char* caption;
    QCheckBox* WiringTroubleshooter::*box;
    QCheckBox* SetupWindow::*setupBox;
};
const ShownReversal shownReversals[] = {
    {"X1 Reversed", &WiringTroubleshooter::Check1, &SetupWindow::reverseX1},
    {"Y1 Reversed", &WiringTroubleshooter::Check2, &SetupWindow::reverseY1},
    {"X2 Reversed", &WiringTroubleshooter::Check3, &SetupWindow::reverseX2},
    {"Y2 Reversed", &WiringTroubleshooter::Check4, &SetupWindow::reverseY2},
};

// The buttons of Manual Control, where each stands in its cross, and the
// test each starts: the step patterns of both towers, as the setup holds
// them when the test starts, and the explanation shown meanwhile. Stop
// starts none.
struct ManualButton {
    const char* name;
    const char* caption;
    QPushButton* WiringTroubleshooter::*button;
    int row;
    int column;
    int16_t StepPatternTable::*towerOne = nullptr;
    int16_t StepPatternTable::*towerTwo = nullptr;
    const char* explanation = nullptr;
};
const ManualButton manualButtons[] = {
    {"Command5", "XForward", &WiringTroubleshooter::Command5, 1, 0, &StepPatternTable::X1ForwardStep,
     &StepPatternTable::X2ForwardStep, "xforwardppt.rtf"},
    {"Command6", "Y Up", &WiringTroubleshooter::Command6, 0, 1, &StepPatternTable::Y1UpStep,
     &StepPatternTable::Y2UpStep, "yupppt.rtf"},
    {"Command7", "X Back", &WiringTroubleshooter::Command7, 1, 2, &StepPatternTable::X1BackStep,
     &StepPatternTable::X2BackStep, "xbackppt.rtf"},
    {"Command8", "Y Down", &WiringTroubleshooter::Command8, 2, 1, &StepPatternTable::Y1DownStep,
     &StepPatternTable::Y2DownStep, "ydownppt.rtf"},
    {"Command9", "Stop", &WiringTroubleshooter::Command9, 1, 1},
};

QGroupBox* namedFrame(QWidget* parent, const char* name, const char* caption) {
    auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

// The byte of one test: the step patterns of both towers added as 16-bit
// values, as every port byte of the program is built, so the test shows on
// the pins exactly what a jog of both towers would write.
uint8_t pulseByte(int16_t towerOne, int16_t towerTwo) {
    return CByte(static_cast<double>(addInteger(towerOne, towerTwo)));
}
}

WiringTroubleshooter* wiringTroubleshooter() { return slot.get(); }
bool wiringTroubleshooterLoaded() { return slot.isLoaded(); }

QString explanationMissingText(const QString& fileName, const QString& path) {
    return QStringLiteral("The explanation %1 could not be read from %2.\n\n"
                          "The test itself works without it: the connector picture still shows "
                          "the level of every pin.")
        .arg(fileName, path);
}

WiringTroubleshooter::WiringTroubleshooter() : StepLoopWindow(Kind::TopLevel, Stepping::Untimed) {
    setObjectName(QStringLiteral("ppMonitor"));
    setWindowTitle(QStringLiteral("LptWatch / Troubleshooter"));
    buildControls();

    for (const ManualButton& b : manualButtons)
        connect(this->*b.button, &QPushButton::clicked, this, guard([this, &b] {
                    const StepPatternTable& t = ms().Patterns;
                    if (b.explanation)
                        PulseAxis(t.*b.towerOne, t.*b.towerTwo, QString::fromLatin1(b.explanation));
                    else
                        Command9_Click();
                }));
    connect(asxToolbar1, &AsxToolbar::ButtonClick, this,
            [this](int index) { guarded([this, index] { asxToolbar1_ButtonClick(index); }); });
}

void WiringTroubleshooter::buildControls() {
    auto* layout = new QVBoxLayout(this);
    asxToolbar1 = new AsxToolbar(this);
    asxToolbar1->setObjectName(QStringLiteral("asxToolbar1"));
    asxToolbar1->addButton(QStringLiteral("Done"), {}, QStringLiteral("Done"));
    layout->addWidget(asxToolbar1);

    Frame1 = namedFrame(this, "Frame1", "Current Settings");
    auto* settings = new QGridLayout(Frame1);
    int row = 0;
    for (const ShownPin& pin : shownPins) {
        QLabel* label = pinLabel(Frame1, pin.name);
        this->*pin.label = label;
        settings->addWidget(new QLabel(QString::fromLatin1(pin.caption), Frame1), row, 0);
        settings->addWidget(label, row, 1);
        ++row;
    }
    int n = 1;
    row = 0;
    for (const ShownReversal& reversal : shownReversals) {
        auto* box = new QCheckBox(Frame1);
        this->*reversal.box = box;
        box->setObjectName(QStringLiteral("Check%1").arg(n++));
        settings->addWidget(box, row, 2);
        settings->addWidget(new QLabel(QString::fromLatin1(reversal.caption), Frame1), row, 3);
        row += 2;
    }

    Frame2 = namedFrame(this, "Frame2", "Manual Control");
    auto* manual = new QGridLayout(Frame2);
    for (const ManualButton& b : manualButtons) {
        QPushButton* button = namedButton(Frame2, b.name, QString::fromLatin1(b.caption));
        this->*b.button = button;
        manual->addWidget(button, b.row, b.column);
    }
    Command9->setStyleSheet(QStringLiteral("background-color: #ff0000;"));

    Frame3 = namedFrame(this, "Frame3", "Analysis");
    auto* analysis = new QVBoxLayout(Frame3);
    RichTextBox1 = new QTextEdit(Frame3);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    analysis->addWidget(RichTextBox1);

    auto* top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addWidget(Frame2);
    layout->addLayout(top);
    layout->addWidget(Frame3, 1);
    layout->addWidget(buildConnector());
}

QGroupBox* WiringTroubleshooter::buildConnector() {
    Frame4 = namedFrame(this, "Frame4", "LptWatch");
    auto* grid = new QGridLayout(Frame4);
    // Pins 1-13 in the upper row, 14-25 in the lower one, set half a pin to
    // the right as on the connector; each numbered on its outer side.
    for (int pin = 1; pin <= 25; ++pin) {
        const bool upper = pin <= 13;
        const int column = upper ? 2 * (pin - 1) : 2 * (pin - 14) + 1;
        auto* shape = new PinShape(Frame4);
        shape->setObjectName(QStringLiteral("Shape1_%1").arg(pin));
        shapes_[static_cast<size_t>(pin)] = shape;
        auto* number = new QLabel(QString::number(pin), Frame4);
        number->setAlignment(Qt::AlignCenter);
        grid->addWidget(number, upper ? 0 : 3, column, 1, 2, Qt::AlignCenter);
        grid->addWidget(shape, upper ? 1 : 2, column, 1, 2, Qt::AlignCenter);
    }
    auto* legend = new QHBoxLayout;
    auto* red = new PinShape(Frame4);
    red->setFillColor(fiveVoltColour());
    auto* green = new PinShape(Frame4);
    green->setFillColor(zeroVoltColour());
    legend->addWidget(red);
    legend->addWidget(new QLabel(QStringLiteral("+5 Volts at selected pin"), Frame4));
    legend->addSpacing(20);
    legend->addWidget(green);
    legend->addWidget(new QLabel(QStringLiteral("Zero Volts at selected pin"), Frame4));
    legend->addStretch(1);
    grid->addLayout(legend, 4, 0, 1, 26);
    return Frame4;
}

PinShape* WiringTroubleshooter::Shape1(int pin) const {
    if (pin < 1 || pin > 25) return nullptr;
    return shapes_[static_cast<size_t>(pin)];
}

void WiringTroubleshooter::Form_Activate() {
    // The pin texts as the setup window holds them now, saved or not.
    SetupWindow* setup = setupWindow();
    for (const ShownPin& pin : shownPins) (this->*pin.label)->setText((setup->*pin.setupBox)->currentText());
    for (const ShownReversal& reversal : shownReversals)
        (this->*reversal.box)->setCheckState((setup->*reversal.setupBox)->checkState());
    ms().Timing.MoveSpeed = Currency::fromRaw(100);   // 0.01 in/min
    LoadExplanation(QStringLiteral("startppt.rtf"));
}

void WiringTroubleshooter::LoadExplanation(const QString& fileName) {
    const QString path = programFile(fileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        RichTextBox1->setPlainText(explanationMissingText(fileName, path));
        return;
    }
    readRtf(file.readAll(), RichTextBox1->document());
}

void WiringTroubleshooter::PulseAxis(int16_t towerOnePattern, int16_t towerTwoPattern, const QString& fileName) {
    // A click that reaches the window from inside a running test's events
    // is refused: a test started within a test would pulse on after the
    // operator's Stop ended the inner one.
    if (loopRunning()) return;
    const ExclusiveWork work =
        ExclusiveWork::begin(WorkKind::PortTest, windowTitle(), QStringLiteral("The port output test"));
    if (!work) return;
    // Taken once: a setup applied during the test does not change its pulse.
    const uint8_t byte = pulseByte(towerOnePattern, towerTwoPattern);
    const QPointer<WiringTroubleshooter> alive(this);
    setCursor(Qt::BusyCursor);
    // Also on a run-time error out of the loop: back to Idle, and a close
    // asked for during the test is carried out.
    const RunningLoop running(this);

    StepLoopScope loop;
    stop_flag = 0;
    ClearStepBits();
    LoadExplanation(fileName);
    do {
        QCoreApplication::processEvents();
        // Unloaded at the program's exit: the step lines are already low,
        // the last half cycle ended with them cleared.
        if (unloadedOrGone(alive)) return;
        PortOut(ms().Port.DataPort, byte);
        RefreshPins();
        DelayMs(halfCycleMs);
        ClearStepBits();
        RefreshPins();
        DelayMs(halfCycleMs);
    } while (stop_flag == 0);
}

void WiringTroubleshooter::RefreshPins() {
    const int16_t base = ms().Port.DataPort;
    for (const PinSource& source : displayedPins()) {
        const int16_t bit = GetPortBit(static_cast<int16_t>(base + source.registerOffset), source.bit);
        Shape1(source.pin)->setFillColor(pinAtFiveVolts(source, bit) ? fiveVoltColour()
                                                                     : zeroVoltColour());
    }
}

void WiringTroubleshooter::Command9_Click() { stop_flag = 1; }

void WiringTroubleshooter::asxToolbar1_ButtonClick(int index) {
    if (index == 1) Done();
}

void WiringTroubleshooter::loopEnded() { unsetCursor(); }

void WiringTroubleshooter::closeEvent(QCloseEvent* event) {
    if (loopRunning()) hideForm();
    StepLoopWindow::closeEvent(event);
}
