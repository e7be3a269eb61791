/*
 * Builds the common-axis distance-jog window and runs its jogs. Each direction button calls jog
 * with its axis's travel box and the two towers' step-pattern members for that direction. jog
 * hands requestJog a closure, and when the jog starts, distanceJog steps the typed travel with
 * both towers' pattern values added into one port byte. Toolbar clicks go to stopOrDone, and the
 * single instance lives in a FormSlot.
 */
#include "motion/commonaxisjogwindow.h"
#include "machine/namedcontrols.h"
#include "motion/jogaxisgroup.h"
#include "motion/jogloop.h"
#include "motion/speedslider.h"
#include "platform/asxtoolbar.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace { FormSlot<CommonAxisJogWindow> slot; }

CommonAxisJogWindow* commonAxisJogWindow() { return slot.get(); }
bool commonAxisJogWindowLoaded() { return slot.isLoaded(); }

CommonAxisJogWindow::CommonAxisJogWindow() {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Common Axis Control"));

    asxToolbar1 = stopDoneToolbar(this);

    // Each button is connected to its click handler inside the window's guard before it is moved
    // into its axis group.
    Command2 = handled(namedButton(this, "Command2", "Back"), &CommonAxisJogWindow::Command2_Click);
    Command3 = handled(namedButton(this, "Command3", "Forward"), &CommonAxisJogWindow::Command3_Click);
    Command4 = handled(namedButton(this, "Command4", "Up"), &CommonAxisJogWindow::Command4_Click);
    Command5 = handled(namedButton(this, "Command5", "Down"), &CommonAxisJogWindow::Command5_Click);
    Label6 = namedLabel(this, "Label6", QStringLiteral("Label6"));
    Label3 = namedLabel(this, "Label3", QStringLiteral("Cut Speed in./minute"));
    Slider1 = new SpeedSlider(this, Label6);

    auto* axes = new QHBoxLayout;
    Text1 = travelBox(this, "Text1");
    // axisGroup moves the travel box and both buttons into the group: the first button (Back) goes
    // to the left cell and the second (Forward) to the right.
    axes->addWidget(axisGroup(this, "X", Text1, Command2, Command3));
    Text2 = travelBox(this, "Text2");
    axes->addWidget(axisGroup(this, "Y", Text2, Command4, Command5));
    // This runs only after both groups exist, since the layout takes the finished row of axes.
    layOut(asxToolbar1, axes, Slider1, Label6, Label3);

    handleToolbar(asxToolbar1, &CommonAxisJogWindow::asxToolbar1_ButtonClick);
}

void CommonAxisJogWindow::jog(QLineEdit* travel, Pattern tower1, Pattern tower2) {
    // Travel and pattern are read when the jog starts, not when it is asked for.
    requestJog([this, travel, tower1, tower2] {
        const StepPatternTable& p = ms().Patterns;
        // The two towers' values are added as ints. For example, 1 and 4 give 5, which drives both
        // lines in one byte. A sum outside 0..255 is refused by jogPattern with a message.
        return distanceJog(*this, Slider1, travel->text(), int(p.*tower1) + int(p.*tower2));
    });
}

void CommonAxisJogWindow::Command2_Click() { jog(Text1, &StepPatternTable::X1BackStep, &StepPatternTable::X2BackStep); }
void CommonAxisJogWindow::Command3_Click() { jog(Text1, &StepPatternTable::X1ForwardStep, &StepPatternTable::X2ForwardStep); }
void CommonAxisJogWindow::Command4_Click() { jog(Text2, &StepPatternTable::Y1UpStep, &StepPatternTable::Y2UpStep); }
void CommonAxisJogWindow::Command5_Click() { jog(Text2, &StepPatternTable::Y1DownStep, &StepPatternTable::Y2DownStep); }

// Index 1 stops the movement and index 2 closes the window, matching the order of stopDoneToolbar.
void CommonAxisJogWindow::asxToolbar1_ButtonClick(int index) { stopOrDone(index); }

void CommonAxisJogWindow::Form_Activate() {
    activateStepping(Slider1, Slider1);
}
