#include "motion/waypointeditor.h"
#include "machine/machineposition.h"
#include "machine/machinestate.h"
#include "machine/numbertext.h"
#include "motion/planmove.h"
#include "motion/waypointfile.h"
#include "platform/asxtoolbar.h"
#include "platform/dialogs.h"
#include "platform/runtimeerror.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace {
FormSlot<WaypointEditor> slot;

// A box must hold a number and nothing else; the value kept is the one the
// box shows rounded to five decimals, as "000.00000" would show it. A number
// beyond the 32-bit float range is refused too: it would be stored as an
// infinite waypoint that no move can reach and no file can hold.
std::optional<float> boxValue(const QLineEdit* box) {
    bool ok = false;
    const double v = box->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    const float rounded = positionText(v).toFloat(&ok);
    if (!ok || !std::isfinite(rounded)) return std::nullopt;
    return rounded;
}
}

WaypointEditor* waypointEditor() { return slot.get(); }
bool waypointEditorLoaded() { return slot.isLoaded(); }

WaypointEditor::WaypointEditor() {
    setObjectName(QStringLiteral("Form2"));
    auto* layout = new QVBoxLayout(this);
    asxToolbar1 = new AsxToolbar(this);
    asxToolbar1->setObjectName(QStringLiteral("asxToolbar1"));
    asxToolbar1->addButton(QStringLiteral("Select"), {}, QStringLiteral("Select Current Point"));
    asxToolbar1->addButton(QStringLiteral("Reset"), {}, QStringLiteral("Reset Current Values"));
    asxToolbar1->addButton(QStringLiteral("Done"), {}, QStringLiteral("Done and Close"));
    layout->addWidget(asxToolbar1);
    connect(asxToolbar1, &AsxToolbar::ButtonClick, this,
            [this](int index) { guarded([this, index] { asxToolbar1_ButtonClick(index); }); });

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    QLineEdit** boxes[] = {&Text1, &Text2, &Text3, &Text4};
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4};
    const char* captions[] = {"X1", "Y1", "X2", "Y2"};
    for (int i = 0; i < 4; ++i) {
        *labels[i] = new QLabel(QString::fromLatin1(captions[i]), this);
        (*labels[i])->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        *boxes[i] = new QLineEdit(QStringLiteral("0"), this);
        (*boxes[i])->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        grid->addWidget(*labels[i], i, 0);
        grid->addWidget(*boxes[i], i, 1);
    }
    Label5 = new QLabel(QStringLiteral("Click Select to use the Current Position"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    layout->addWidget(Label5);
}

void WaypointEditor::Form_Activate() {
    const WayPoints& w = ms().Way;
    auto fill = [this](const AxisPosition& p) {
        Text1->setText(singleText(p.X1));
        Text2->setText(singleText(p.Y1));
        Text3->setText(singleText(p.X2));
        Text4->setText(singleText(p.Y2));
    };
    if (w.WayPoint1BeingEdited) {
        setWindowTitle(QStringLiteral("Set WayPoint #1"));
        fill(w.WayPoint1);
    }
    if (w.WayPoint2BeingEdited) {
        setWindowTitle(QStringLiteral("Set WayPoint #2"));
        fill(w.WayPoint2);
    }
    // The editor keeps the place the window system gave it: unlike the
    // move and jog windows it does not return to a set place on activation.
}

void WaypointEditor::asxToolbar1_ButtonClick(int index) {
    switch (index) {
    case 1: Select(); break;
    case 2: Reset(); break;
    case 3: Done(); break;
    default: break;
    }
}

void WaypointEditor::Select() {
    const MachineState& m = ms();
    if (!m.Motion.HomeIsSet) {
        dialogs().message(noHomeText());
        hideForm();
        return;
    }
    const AxisSteps& p = m.Motion.StepsFromHome;
    Text1->setText(positionText(inchesOfSteps(p.X1)));
    Text2->setText(positionText(inchesOfSteps(p.Y1)));
    Text3->setText(positionText(inchesOfSteps(p.X2)));
    Text4->setText(positionText(inchesOfSteps(p.Y2)));
}

void WaypointEditor::Reset() {
    for (QLineEdit* box : {Text1, Text2, Text3, Text4}) box->setText(QStringLiteral("0"));
}

void WaypointEditor::Done() {
    MachineState& m = ms();
    if (!m.Motion.HomeIsSet) {
        dialogs().message(noHomeText());
        hideForm();
        return;
    }
    // The file is written from a copy first: when it cannot be written the
    // waypoint in memory stays what the file still says.
    WayPoints edited = m.Way;
    AxisPosition* target = edited.WayPoint1BeingEdited ? &edited.WayPoint1
                           : edited.WayPoint2BeingEdited ? &edited.WayPoint2
                                                         : nullptr;
    if (target) {
        // Every box is checked before anything is stored, so a typing slip
        // never leaves a waypoint half changed.
        QLineEdit* boxes[] = {Text1, Text2, Text3, Text4};
        const char* names[] = {"X1", "Y1", "X2", "Y2"};
        float values[4];
        for (int i = 0; i < 4; ++i) {
            const auto v = boxValue(boxes[i]);
            if (!v) {
                dialogs().message(QStringLiteral("The %1 box must hold a number of inches. "
                                                 "The waypoint was not changed.")
                                      .arg(QString::fromLatin1(names[i])));
                boxes[i]->setFocus();
                return;
            }
            values[i] = *v;
        }
        target->X1 = values[0];
        target->Y1 = values[1];
        target->X2 = values[2];
        target->Y2 = values[3];
    }
    writeWayPointFile(edited);
    m.Way.WayPoint1 = edited.WayPoint1;
    m.Way.WayPoint2 = edited.WayPoint2;
    hideForm();
}
