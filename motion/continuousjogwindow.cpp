#include "motion/continuousjogwindow.h"
#include "machine/namedcontrols.h"
#include "motion/jogkeypad.h"
#include "motion/jogloop.h"
#include "motion/speedslider.h"
#include "platform/asxtoolbar.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace { FormSlot<ContinuousJogWindow> slot; }

ContinuousJogWindow* continuousJogWindow() { return slot.get(); }
bool continuousJogWindowLoaded() { return slot.isLoaded(); }

namespace {
QPushButton* stopButton(QWidget* parent, const char* name) {
    QPushButton* b = namedButton(parent, name, "Stop");
    b->setStyleSheet(QStringLiteral("background-color: #ff0000;"));
    return b;
}

// A frame without caption holding one direction and its Stop.
QFrame* directionFrame(QWidget* pad, QPushButton* direction, QPushButton* stop) {
    auto* frame = new QFrame(pad);
    frame->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(frame);
    direction->setParent(frame);
    stop->setParent(frame);
    layout->addWidget(direction);
    layout->addWidget(stop);
    return frame;
}
}

ContinuousJogWindow::ContinuousJogWindow() {
    setObjectName(QStringLiteral("Form15"));
    setWindowTitle(QStringLiteral("Manual Control"));

    asxToolbar1 = new AsxToolbar(this);
    asxToolbar1->setObjectName(QStringLiteral("asxToolbar1"));
    asxToolbar1->addButton(QStringLiteral("Done"), {}, QStringLiteral("Completed Manual Move"));
    asxToolbar1->addSeparator();

    Picture1 = new JogKeyPad(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Command1 = namedButton(Picture1, "Command1", "X Axis Forward");
    Command2 = namedButton(Picture1, "Command2", "X Axis Back");
    Command3 = namedButton(Picture1, "Command3", "Y Axis Up");
    Command4 = namedButton(Picture1, "Command4", "Y Axis Down");
    Command5 = stopButton(Picture1, "Command5");
    Command6 = stopButton(Picture1, "Command6");
    Command7 = stopButton(Picture1, "Command7");
    Command8 = stopButton(Picture1, "Command8");
    // Laid out as the arrow keys that drive them.
    auto* pad = new QGridLayout(Picture1);
    pad->addWidget(directionFrame(Picture1, Command3, Command7), 0, 1);
    pad->addWidget(directionFrame(Picture1, Command1, Command5), 1, 0);
    pad->addWidget(directionFrame(Picture1, Command2, Command6), 1, 2);
    pad->addWidget(directionFrame(Picture1, Command4, Command8), 2, 1);

    Label1 = namedLabel(this, "Label1", QStringLiteral("Label1"));
    Label2 = namedLabel(this, "Label2", QStringLiteral("Cut Speed in./minute"));
    Slider1 = new SpeedSlider(this, Label1);

    auto* speed = new QHBoxLayout;
    speed->addWidget(Slider1, 1);
    speed->addWidget(Label1);
    speed->addWidget(Label2);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(asxToolbar1);
    layout->addWidget(Picture1);
    layout->addLayout(speed);

    connect(Command1, &QPushButton::clicked, this, guard([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, guard([this] { Command2_Click(); }));
    connect(Command3, &QPushButton::clicked, this, guard([this] { Command3_Click(); }));
    connect(Command4, &QPushButton::clicked, this, guard([this] { Command4_Click(); }));
    connect(Command5, &QPushButton::clicked, this, guard([this] { Command5_Click(); }));
    connect(Command6, &QPushButton::clicked, this, guard([this] { Command6_Click(); }));
    connect(Command7, &QPushButton::clicked, this, guard([this] { Command7_Click(); }));
    connect(Command8, &QPushButton::clicked, this, guard([this] { Command8_Click(); }));
    connect(Picture1, &JogKeyPad::KeyDown, this,
            [this](int code, int shift) { guarded([this, code, shift] { Picture1_KeyDown(code, shift); }); });
    connect(Picture1, &JogKeyPad::GotFocus, this, guard([this] { Picture1_GotFocus(); }));
    connect(Picture1, &JogKeyPad::LostFocus, this, guard([this] { Picture1_LostFocus(); }));
    connect(asxToolbar1, &AsxToolbar::ButtonClick, this,
            [this](int index) { guarded([this, index] { asxToolbar1_ButtonClick(index); }); });
}

void ContinuousJogWindow::jog(Pattern tower1, Pattern tower2) {
    // The pattern is read when the jog starts, not when it is asked for.
    requestJog([this, tower1, tower2] {
        const StepPatternTable& p = ms().Patterns;
        return continuousJog(*this, Picture1, Slider1, int(p.*tower1) + int(p.*tower2));
    });
}

void ContinuousJogWindow::Command1_Click() { jog(&StepPatternTable::X1ForwardStep, &StepPatternTable::X2ForwardStep); }
void ContinuousJogWindow::Command2_Click() { jog(&StepPatternTable::X1BackStep, &StepPatternTable::X2BackStep); }
void ContinuousJogWindow::Command3_Click() { jog(&StepPatternTable::Y1UpStep, &StepPatternTable::Y2UpStep); }
void ContinuousJogWindow::Command4_Click() { jog(&StepPatternTable::Y1DownStep, &StepPatternTable::Y2DownStep); }

void ContinuousJogWindow::stop() {
    stop_flag = 1;
    Picture1->setFocus();
}

void ContinuousJogWindow::Command5_Click() { stop(); }
void ContinuousJogWindow::Command6_Click() { stop(); }
void ContinuousJogWindow::Command7_Click() { stop(); }
void ContinuousJogWindow::Command8_Click() { stop(); }

void ContinuousJogWindow::Picture1_KeyDown(int keyCode, int /*shift*/) {
    switch (keyCode) {
    case 12: Command5_Click(); break;
    case 37: Command1_Click(); break;
    case 38: Command3_Click(); break;
    case 39: Command2_Click(); break;
    case 40: Command4_Click(); break;
    default: break;
    }
}

// Yellow exactly while the keys act on the pad.
void ContinuousJogWindow::Picture1_GotFocus() { Picture1->setBackColor(QColor(0xFF, 0xFF, 0xC0)); }
void ContinuousJogWindow::Picture1_LostFocus() { Picture1->setBackColor(JogKeyPad::windowBackground()); }

void ContinuousJogWindow::asxToolbar1_ButtonClick(int index) {
    if (index == 1) Done();
}

void ContinuousJogWindow::Form_Activate() {
    activateStepping(Picture1, Slider1);
}
