/*
 * Builds the continuous "Manual Control" window and drives its jogs. Four direction buttons, each
 * framed with a red Stop, sit on a JogKeyPad in an arrow-key cross, above the speed slider and a
 * toolbar with only Done. A direction button or arrow key calls jog, which passes a closure to
 * requestJog; continuousJog then steps both towers' summed pattern until stop_flag becomes 1. Any
 * Stop button or the Clear key sets that flag and gives the focus back to the pad. Focus changes
 * recolour the pad so the operator sees when the keys act.
 */
#include "motion/continuousjogwindow.h"
#include "machine/namedcontrols.h"
#include "motion/jogkeypad.h"
#include "motion/jogloop.h"
#include "motion/speedslider.h"
#include "platform/asxtoolbar.h"
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace { FormSlot<ContinuousJogWindow> slot; }

ContinuousJogWindow* continuousJogWindow() { return slot.get(); }
bool continuousJogWindowLoaded() { return slot.isLoaded(); }

namespace {
QPushButton* stopButton(QWidget* parent, const char* name) {
    QPushButton* b = namedButton(parent, name, "Stop");
    // The red style marks every Stop, since all four share this helper.
    b->setStyleSheet(QStringLiteral("background-color: #ff0000;"));
    return b;
}

// A frame without caption holding one direction and its Stop.
QFrame* directionFrame(QWidget* pad, QPushButton* direction, QPushButton* stop) {
    auto* frame = new QFrame(pad);
    frame->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(frame);
    // The buttons were created on Picture1; reparenting them puts them inside the frame so the
    // frame's box surrounds them.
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
    Command1 = handled(namedButton(Picture1, "Command1", "X Axis Forward"), &ContinuousJogWindow::Command1_Click);
    Command2 = handled(namedButton(Picture1, "Command2", "X Axis Back"), &ContinuousJogWindow::Command2_Click);
    Command3 = handled(namedButton(Picture1, "Command3", "Y Axis Up"), &ContinuousJogWindow::Command3_Click);
    Command4 = handled(namedButton(Picture1, "Command4", "Y Axis Down"), &ContinuousJogWindow::Command4_Click);
    Command5 = handled(stopButton(Picture1, "Command5"), &ContinuousJogWindow::Command5_Click);
    Command6 = handled(stopButton(Picture1, "Command6"), &ContinuousJogWindow::Command6_Click);
    Command7 = handled(stopButton(Picture1, "Command7"), &ContinuousJogWindow::Command7_Click);
    Command8 = handled(stopButton(Picture1, "Command8"), &ContinuousJogWindow::Command8_Click);
    // Laid out as the arrow keys that drive them.
    auto* pad = new QGridLayout(Picture1);
    // Grid cells follow the arrow keys: Y Up at the top, X Forward on the left, X Back on the
    // right and Y Down at the bottom, with the centre cell left empty.
    pad->addWidget(directionFrame(Picture1, Command3, Command7), 0, 1);
    pad->addWidget(directionFrame(Picture1, Command1, Command5), 1, 0);
    pad->addWidget(directionFrame(Picture1, Command2, Command6), 1, 2);
    pad->addWidget(directionFrame(Picture1, Command4, Command8), 2, 1);

    Label1 = namedLabel(this, "Label1", QStringLiteral("Label1"));
    Label2 = namedLabel(this, "Label2", QStringLiteral("Cut Speed in./minute"));
    Slider1 = new SpeedSlider(this, Label1);

    layOut(asxToolbar1, Picture1, Slider1, Label1, Label2);

    handleToolbar(asxToolbar1, &ContinuousJogWindow::asxToolbar1_ButtonClick);
    // The key signal carries arguments, so its handler is wrapped by hand in guarded. The focus
    // signals carry none and go through guard.
    connect(Picture1, &JogKeyPad::KeyDown, this,
            [this](int code, int shift) { guarded([this, code, shift] { Picture1_KeyDown(code, shift); }); });
    connect(Picture1, &JogKeyPad::GotFocus, this, guard([this] { Picture1_GotFocus(); }));
    connect(Picture1, &JogKeyPad::LostFocus, this, guard([this] { Picture1_LostFocus(); }));
}

void ContinuousJogWindow::jog(Pattern tower1, Pattern tower2) {
    // The pattern is read when the jog starts, not when it is asked for.
    requestJog([this, tower1, tower2] {
        const StepPatternTable& p = ms().Patterns;
        // The key pad is passed as the widget to focus, so the arrow keys keep reaching it while
        // the jog runs.
        return continuousJog(*this, Picture1, Slider1, int(p.*tower1) + int(p.*tower2));
    });
}

void ContinuousJogWindow::Command1_Click() { jog(&StepPatternTable::X1ForwardStep, &StepPatternTable::X2ForwardStep); }
void ContinuousJogWindow::Command2_Click() { jog(&StepPatternTable::X1BackStep, &StepPatternTable::X2BackStep); }
void ContinuousJogWindow::Command3_Click() { jog(&StepPatternTable::Y1UpStep, &StepPatternTable::Y2UpStep); }
void ContinuousJogWindow::Command4_Click() { jog(&StepPatternTable::Y1DownStep, &StepPatternTable::Y2DownStep); }

void ContinuousJogWindow::stop() {
    // runContinuousLoop tests this flag after each step. A Stop that comes after a new jog
    // request, which had cleared the flag, still ends the loop instead of letting the new jog take
    // over.
    stop_flag = 1;
    // Clicking a Stop button moves the focus onto it; returning the focus to the pad turns it
    // yellow again and lets the arrow keys drive the next jog.
    Picture1->setFocus();
}

void ContinuousJogWindow::Command5_Click() { stop(); }
void ContinuousJogWindow::Command6_Click() { stop(); }
void ContinuousJogWindow::Command7_Click() { stop(); }
void ContinuousJogWindow::Command8_Click() { stop(); }

// Codes follow JogKeyPad::keyCode: 12 (Clear) stops, 37 (Left) jogs X forward, 38 (Up) jogs Y up,
// 39 (Right) jogs X back and 40 (Down) jogs Y down. Any other code is ignored.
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
// Restores the same colour the pad's constructor set.
void ContinuousJogWindow::Picture1_LostFocus() { Picture1->setBackColor(JogKeyPad::windowBackground()); }

void ContinuousJogWindow::asxToolbar1_ButtonClick(int index) {
    // The toolbar has only the Done button, so any other index does nothing.
    if (index == 1) Done();
}

void ContinuousJogWindow::Form_Activate() {
    activateStepping(Picture1, Slider1);
}
