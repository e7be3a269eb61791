/*
 * Builds the window that jogs one axis at a time by a typed travel. It has four travel boxes, two
 * direction buttons per axis, a speed slider and a toolbar. Each button hands `jog` its axis's
 * travel box and a pointer to one entry of the step pattern table. `jog` defers the work to
 * `requestJog`, which later runs `distanceJog` with that text, the entry's current value and the
 * slider. Toolbar clicks go to `stopOrDone`.
 */
#include "motion/singleaxisjogwindow.h"
#include "machine/namedcontrols.h"
#include "motion/jogaxisgroup.h"
#include "motion/jogloop.h"
#include "motion/speedslider.h"
#include "platform/asxtoolbar.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace { FormSlot<SingleAxisJogWindow> slot; }

SingleAxisJogWindow* singleAxisJogWindow() { return slot.get(); }
bool singleAxisJogWindowLoaded() { return slot.isLoaded(); }

SingleAxisJogWindow::SingleAxisJogWindow() {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Single Axis Manual Control"));

    asxToolbar1 = stopDoneToolbar(this);

    Text1 = travelBox(this, "Text1");
    Text2 = travelBox(this, "Text2");
    Text3 = travelBox(this, "Text3");
    Text4 = travelBox(this, "Text4");
    Command2 = handled(namedButton(this, "Command2", "Back"), &SingleAxisJogWindow::Command2_Click);
    Command3 = handled(namedButton(this, "Command3", "Forward"), &SingleAxisJogWindow::Command3_Click);
    Command4 = handled(namedButton(this, "Command4", "Up"), &SingleAxisJogWindow::Command4_Click);
    Command5 = handled(namedButton(this, "Command5", "Down"), &SingleAxisJogWindow::Command5_Click);
    Command6 = handled(namedButton(this, "Command6", "Back"), &SingleAxisJogWindow::Command6_Click);
    Command7 = handled(namedButton(this, "Command7", "Forward"), &SingleAxisJogWindow::Command7_Click);
    Command8 = handled(namedButton(this, "Command8", "Up"), &SingleAxisJogWindow::Command8_Click);
    Command9 = handled(namedButton(this, "Command9", "Down"), &SingleAxisJogWindow::Command9_Click);

    Label12 = namedLabel(this, "Label12", QStringLiteral("Label12"));
    Label11 = namedLabel(this, "Label11", QStringLiteral("Cut Speed in./minute"));
    // With no `held` argument the slider holds the program-wide MoveSpeed. Moving it changes the
    // speed that the move windows read too. Label12 shows the value.
    Slider1 = new SpeedSlider(this, Label12);

    // The grid puts X1 and Y1 on the top row and X2 and Y2 below. Each group box gets its axis's
    // travel box and its button pair, with Back or Up first.
    auto* axes = new QGridLayout;
    axes->addWidget(axisGroup(this, "X1", Text1, Command2, Command3), 0, 0);
    axes->addWidget(axisGroup(this, "Y1", Text2, Command4, Command5), 0, 1);
    axes->addWidget(axisGroup(this, "X2", Text3, Command6, Command7), 1, 0);
    axes->addWidget(axisGroup(this, "Y2", Text4, Command8, Command9), 1, 1);
    layOut(asxToolbar1, axes, Slider1, Label12, Label11);

    handleToolbar(asxToolbar1, &SingleAxisJogWindow::asxToolbar1_ButtonClick);
}

void SingleAxisJogWindow::jog(QLineEdit* travel, int16_t StepPatternTable::*pattern) {
    // Travel and pattern are read when the jog starts, not when it is asked for.
    requestJog([this, travel, pattern] {
        // The table is dereferenced through the member pointer here, so a pattern edited after the
        // click but before the jog starts is the one used.
        return distanceJog(*this, Slider1, travel->text(), ms().Patterns.*pattern);
    });
}

// Only the Step entries are passed, never the Dir entries.
void SingleAxisJogWindow::Command2_Click() { jog(Text1, &StepPatternTable::X1BackStep); }
void SingleAxisJogWindow::Command3_Click() { jog(Text1, &StepPatternTable::X1ForwardStep); }
void SingleAxisJogWindow::Command4_Click() { jog(Text2, &StepPatternTable::Y1UpStep); }
void SingleAxisJogWindow::Command5_Click() { jog(Text2, &StepPatternTable::Y1DownStep); }
void SingleAxisJogWindow::Command6_Click() { jog(Text3, &StepPatternTable::X2BackStep); }
void SingleAxisJogWindow::Command7_Click() { jog(Text3, &StepPatternTable::X2ForwardStep); }
void SingleAxisJogWindow::Command8_Click() { jog(Text4, &StepPatternTable::Y2UpStep); }
void SingleAxisJogWindow::Command9_Click() { jog(Text4, &StepPatternTable::Y2DownStep); }

void SingleAxisJogWindow::asxToolbar1_ButtonClick(int index) { stopOrDone(index); }

void SingleAxisJogWindow::Form_Activate() {
    // The slider is passed for both arguments, so it also takes the place the move windows give
    // their key pad.
    activateStepping(Slider1, Slider1);
}
