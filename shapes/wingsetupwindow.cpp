/*
 * Builds the wing setup window, registered as "Form6". The toolbar picks the tapered or the
 * constant chord frame through setTaperedStyle; both frames start disabled. In the tapered frame,
 * a side radio button and a planform picture open the matching calculator by name through
 * openCalculator, and Setup Complete stores the calculated root and tip chords on the towers of
 * that side. In the constant frame, the typed chords and span are mirrored into the foam blank
 * boxes, with allowances when oversize foam is checked. Both Setup Complete buttons store through
 * storeCutSetup after the shared refusal test.
 */
#include "shapes/wingsetupwindow.h"
#include "machine/machinestate.h"
#include "machine/namedcontrols.h"
#include "machine/windowregistry.h"
#include "platform/asxtoolbar.h"
#include "shapes/cutspeedcap.h"
#include "shapes/shapesetupshared.h"
#include "shapes/wingsetupicons.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Holds the window's single instance for wingSetupWindow() and wingSetupWindowLoaded().
FormSlot<WingSetupWindow> slot;

// Registers "Form6" with the accessor and the loaded test during static initialisation.
const bool registered = (registerWindow(QStringLiteral("Form6"), [] { return wingSetupWindow(); },
                                        [] { return wingSetupWindowLoaded(); }),
                         true);

// The button starts hidden; only setTaperedStyle(true) shows it.
QPushButton* pictureButton(QWidget* parent, const char* name, WingPlanform planform) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(QIcon(wingPlanformPicture(planform)));
    b->setIconSize(QSize(30, 30));
    // Never smaller than the style draws a button with a 30-pixel picture.
    b->setFixedSize(QSize(38, 38).expandedTo(b->minimumSizeHint()));
    b->hide();
    return b;
}
}

WingSetupWindow* wingSetupWindow() { return slot.get(); }
bool wingSetupWindowLoaded() { return slot.isLoaded(); }

// Both frames must be built before the connect calls below, because those calls use the buttons
// and boxes the build functions create.
WingSetupWindow::WingSetupWindow() {
    (void)registered;
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Wing Cutter - Setup Information"));

    asxToolbar1 = new AsxToolbar(this);
    asxToolbar1->setObjectName(QStringLiteral("asxToolbar1"));
    // The order of these buttons gives the indexes 1 to 3 that asxToolbar1_ButtonClick switches
    // on.
    asxToolbar1->addButton(QStringLiteral("Tapered Wing"), {}, QStringLiteral("Tapered Wing Setup"));
    asxToolbar1->addButton(QStringLiteral("Constant Cord Wing"), {}, QStringLiteral("Constant Cord Wing Setup"));
    asxToolbar1->addButton(QStringLiteral("Done"), {}, QStringLiteral("Done"));

    buildTaperedFrame();
    buildConstantFrame();

    auto* notes = new QVBoxLayout;
    addSetupNotes(notes, this);

    auto* frames = new QHBoxLayout;
    // Top alignment keeps each frame at its own height when the other frame is taller.
    frames->addWidget(Frame1, 0, Qt::AlignTop);
    frames->addWidget(Frame2, 0, Qt::AlignTop);
    frames->addLayout(notes);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(asxToolbar1);
    layout->addLayout(frames);

    connect(asxToolbar1, &AsxToolbar::ButtonClick, this,
            [this](int index) { guarded([this, index] { asxToolbar1_ButtonClick(index); }); });
    connect(Command1, &QPushButton::clicked, this, guard([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, guard([this] { Command2_Click(); }));
    connect(Command6, &QPushButton::clicked, this, guard([this] { Command6_Click(); }));
    connect(Command7, &QPushButton::clicked, this, guard([this] { Command7_Click(); }));
    connect(Command8, &QPushButton::clicked, this, guard([this] { Command8_Click(); }));
    connect(Command9, &QPushButton::clicked, this, guard([this] { Command9_Click(); }));
    connect(Text1, &QLineEdit::textChanged, this, guard([this] { Text1_Change(); }));
    connect(Text10, &QLineEdit::textChanged, this, guard([this] { Text10_Change(); }));
    connect(Text11, &QLineEdit::textChanged, this, guard([this] { Text11_Change(); }));
    connect(Text12, &QLineEdit::textChanged, this, guard([this] { Text12_Change(); }));
    connect(Text13, &QLineEdit::textChanged, this, guard([this] { Text13_Change(); }));
}

// Only the cut speed box is white; every other box here is red, to be filled by the calculators.
void WingSetupWindow::buildTaperedFrame() {
    Frame1 = new QGroupBox(QStringLiteral("Tapered Wing Setup "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Disabled until the toolbar's Tapered Wing button, which also enables Command1.
    Frame1->setEnabled(false);

    Text1 = setupBox(Frame1, "Text1", false, QStringLiteral("1"));
    Text2 = setupBox(Frame1, "Text2", true);
    Text3 = setupBox(Frame1, "Text3", true);
    Text4 = setupBox(Frame1, "Text4", true);
    Text5 = setupBox(Frame1, "Text5", true);
    Text6 = setupBox(Frame1, "Text6", true);
    Text7 = setupBox(Frame1, "Text7", true);
    Text8 = setupBox(Frame1, "Text8", true);
    Text9 = setupBox(Frame1, "Text9", true);
    // Label21 and Label2 share the offset row, and openCalculator shows one of them.
    Label21 = namedLabel(Frame1, "Label21", QStringLiteral("Root / Tip Offset"));
    Label2 = namedLabel(Frame1, "Label2", QStringLiteral("Sweep - degrees"));
    Label2->hide();

    Command1 = new QPushButton(QStringLiteral("Setup Complete"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setEnabled(false);

    // Both radio buttons have Frame3 as parent, so checking one unchecks the other. Neither starts
    // checked, so Command1 stores nothing and no calculator opens until a side is picked.
    Frame3 = new QGroupBox(Frame1);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Option1 = new QRadioButton(QStringLiteral("Right Wing Panel"), Frame3);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Left Wing Panel"), Frame3);
    Option2->setObjectName(QStringLiteral("Option2"));
    auto* sides = new QVBoxLayout(Frame3);
    sides->addWidget(Option1);
    sides->addWidget(Option2);
    Option1->hide();
    Option2->hide();
    Frame3->hide();

    Command6 = pictureButton(Frame1, "Command6", WingPlanform::Swept);
    Command7 = pictureButton(Frame1, "Command7", WingPlanform::Tapered);
    Command8 = pictureButton(Frame1, "Command8", WingPlanform::TrailingEdgeTaper);
    Command9 = pictureButton(Frame1, "Command9", WingPlanform::LeadingEdgeTaper);
    Label8 = namedLabel(Frame1, "Label8", QStringLiteral("Select Wing Style "));
    Label8->hide();

    auto* grid = new QGridLayout(Frame1);
    // addBoxRows returns 1 after the speed row; the offset row is placed by hand because it needs
    // a widget holding two labels.
    int row = addBoxRows(grid, Frame1, {{QStringLiteral("Cut Speed - in./minute"), Text1}});
    // The offset row has two captions: the swept style shows its own.
    auto* offsetLabels = new QWidget(Frame1);
    auto* offsetLayout = new QHBoxLayout(offsetLabels);
    offsetLayout->setContentsMargins(0, 0, 0, 0);
    offsetLayout->addWidget(Label21);
    offsetLayout->addWidget(Label2);
    grid->addWidget(offsetLabels, row, 0);
    grid->addWidget(Text2, row++, 1);
    // Continues from the row after the offset row.
    row = addBoxRows(grid, Frame1,
                     {{QStringLiteral("Calculated Root Cord - inches"), Text3},
                      {QStringLiteral("Calculated Tip Cord - inches"), Text4},
                      {QStringLiteral("Desired Wing Span - inches"), Text5},
                      {QStringLiteral("Desired Root Cord - inches"), Text6},
                      {QStringLiteral("Desired Tip Cord - inches"), Text7},
                      {QStringLiteral("Foam Blank Depth"), Text8},
                      {QStringLiteral("Foam Blank Width"), Text9}},
                     row);
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(Command6);
    pictures->addWidget(Command7);
    pictures->addWidget(Command8);
    pictures->addWidget(Command9);
    pictures->addStretch(1);
    // The side and the planform pictures span both columns: beside a box
    // column they would widen the window past a small screen.
    grid->addWidget(Label8, row++, 0, 1, 2);
    auto* choices = new QHBoxLayout;
    choices->addWidget(Frame3);
    choices->addLayout(pictures, 1);
    grid->addLayout(choices, row++, 0, 1, 2);
    grid->addWidget(Command1, row++, 0, 1, 2);
}

void WingSetupWindow::buildConstantFrame() {
    Frame2 = new QGroupBox(QStringLiteral("Constant Cord Wing Setup"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setEnabled(false);

    // Cut speed starts at "1"; span and both chords are typed, and the two blank boxes are red.
    Text10 = setupBox(Frame2, "Text10", false, QStringLiteral("1"));
    Text11 = setupBox(Frame2, "Text11", false);
    Text12 = setupBox(Frame2, "Text12", false);
    Text13 = setupBox(Frame2, "Text13", false);
    Text14 = setupBox(Frame2, "Text14", true);
    Text15 = setupBox(Frame2, "Text15", true);
    Command2 = new QPushButton(QStringLiteral("Setup Complete"), Frame2);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setEnabled(false);
    Label9 = namedLabel(Frame2, "Label9", QStringLiteral("Select Wing Style "));
    Label9->hide();

    auto* grid = new QGridLayout(Frame2);
    int row = addBoxRows(grid, Frame2,
                         {{QStringLiteral("Cut Speed - in./minute"), Text10},
                          {QStringLiteral("Panel Span - inches"), Text11},
                          {QStringLiteral("Desired Root Cord - inches"), Text12},
                          {QStringLiteral("Desired Tip Cord - inches"), Text13},
                          {QStringLiteral("Foam Blank Depth"), Text14},
                          {QStringLiteral("Foam Blank Width"), Text15}});
    grid->addWidget(Label9, row++, 0, 1, 2);
    grid->addWidget(Command2, row++, 0, 1, 2);
}

void WingSetupWindow::Form_Activate() { placeStandard(); }

// Index 1 is Tapered Wing, 2 is Constant Cord Wing and 3 is Done, in the order added above.
void WingSetupWindow::asxToolbar1_ButtonClick(int index) {
    switch (index) {
    case 1: setTaperedStyle(true); break;
    case 2: setTaperedStyle(false); break;
    case 3: hideForm(); break;
    default: break;
    }
}

// Exactly one frame and its Setup Complete button are enabled at a time. The side choice and the
// planform pictures are visible only in tapered style.
void WingSetupWindow::setTaperedStyle(bool tapered) {
    Frame1->setEnabled(tapered);
    Command1->setEnabled(tapered);
    Frame2->setEnabled(!tapered);
    Command2->setEnabled(!tapered);
    Label8->setVisible(tapered);
    Label9->setVisible(!tapered);
    // Each pointer is cast to QWidget* so the braced list deduces one element type.
    for (QWidget* w : {static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Option1),
                       static_cast<QWidget*>(Option2), static_cast<QWidget*>(Command6),
                       static_cast<QWidget*>(Command7), static_cast<QWidget*>(Command8),
                       static_cast<QWidget*>(Command9)})
        w->setVisible(tapered);
}

// A refusal returns before hiding. Otherwise the window hides first, and then stores only when the
// tapered frame is active and a side is checked.
void WingSetupWindow::Command1_Click() {
    if (setupCompleteRefused()) return;
    hideForm();
    if (!Frame1->isEnabled()) return;
    // Worked case: for a right panel the left chord is Text3 and the right chord is Text4; for a
    // left panel the two swap.
    const bool right = Option1->isChecked();
    if (!right && !Option2->isChecked()) return;
    const QLineEdit* root = Text3;
    const QLineEdit* tip = Text4;
    // The root chord goes to the tower on the panel's root side: X1/Y1 for
    // a right panel, X2/Y2 for a left one.
    storeCutSetup(Text1, right ? root : tip, right ? tip : root);
}

// The root chord (Text12) becomes the left chord and the tip chord (Text13) the right chord.
void WingSetupWindow::Command2_Click() {
    if (setupCompleteRefused()) return;
    hideForm();
    if (!Frame2->isEnabled()) return;
    storeCutSetup(Text10, Text12, Text13);
}

// The swept style swaps the offset caption for "Sweep - degrees". The window names match the first
// entries the calculator constructors pass; with no side checked, only the caption changes.
void WingSetupWindow::openCalculator(bool sweep, const char* rightWindow, const char* leftWindow) {
    Label2->setVisible(sweep);
    Label21->setVisible(!sweep);
    if (Option1->isChecked())
        showWindow(QString::fromLatin1(rightWindow));
    else if (Option2->isChecked())
        showWindow(QString::fromLatin1(leftWindow));
}

// Swept goes to Form7 and Form8, tapered to right_taper and left_taper, the trailing-edge picture
// to the TE calculators, and the leading-edge picture to the LE ones.
void WingSetupWindow::Command6_Click() { openCalculator(true, "Form7", "Form8"); }
void WingSetupWindow::Command7_Click() { openCalculator(false, "right_taper", "left_taper"); }
void WingSetupWindow::Command8_Click() { openCalculator(false, "right_TE_taper", "left_TE_taper"); }
void WingSetupWindow::Command9_Click() { openCalculator(false, "right_LE_taper", "left_LE_taper"); }

void WingSetupWindow::Text1_Change() { CutSpeedCap(Text1); }
void WingSetupWindow::Text10_Change() { CutSpeedCap(Text10); }

// The bare copy is written first, so if the sum below raises error 6 for a huge chord, Text14
// keeps the typed text. Example: root 8 with DepthAllowance 0.5 and the box checked shows 8.5 as
// Currency text. Setting Text13 also fires Text13_Change, which copies Text12 again.
void WingSetupWindow::Text12_Change() {
    Text14->setText(Text12->text());
    Text13->setText(Text12->text());
    if (oversizeFoam() == 1)
        Text14->setText(currencyText(boxCurrency(Text12) + ms().Values.DepthAllowance));
}

// The span becomes the blank width, plus WidthAllowance only when oversize foam is checked; a sum
// that raises leaves the bare copy in Text15.
void WingSetupWindow::Text11_Change() {
    Text15->setText(Text11->text());
    if (oversizeFoam() == 1)
        Text15->setText(currencyText(boxCurrency(Text11) + ms().Values.WidthAllowance));
}

// The constant-chord wing has one chord: a typed tip chord gives way to the
// root chord at once.
void WingSetupWindow::Text13_Change() { Text13->setText(Text12->text()); }
