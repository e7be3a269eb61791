/*
 * Builds the window that every calculator family shares and carries out their common steps. The
 * base constructor makes the toolbar, the notes, the foam blank boxes and the diagram. A family's
 * constructor then calls build, which makes its boxes as inputs or results, lays them on the
 * diagram and records each input under a pairing name. Calculate runs the family's
 * CalculateValues, which reads the boxes with number, shows rounded results and calls
 * keepMirrorInStep. Done copies box texts into the wing or foam setup window and hides this one.
 */
#include "shapes/calcwindow.h"
#include "machine/vbconv.h"
#include "platform/asxtoolbar.h"
#include "platform/runtimeerror.h"
#include "shapes/calcdiagram.h"
#include "shapes/foamblanksize.h"
#include "shapes/foamsetupwindow.h"
#include "shapes/roundfordisplay.h"
#include "shapes/wingsetupwindow.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <initializer_list>
#include <limits>
#include <utility>

// Picture1 is made here, before any family's build adds its boxes to it. Text7 and Text8 are
// result boxes made outside build, so they never join the inputs that the mirror step copies.
CalculatorWindow::CalculatorWindow(const char* name, const QString& caption, Piece piece,
                                   Notes notes)
    : piece_(piece) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);

    asxToolbar1 = new AsxToolbar(this);
    asxToolbar1->setObjectName(QStringLiteral("asxToolbar1"));
    asxToolbar1->addButton(QStringLiteral("Calculate"), {}, QStringLiteral("Calculate Values"));
    asxToolbar1->addButton(QStringLiteral("Done"), {}, QStringLiteral("Done"));

    // A left panel has its root at the upper tower, a right panel at the
    // lower one; a foam shape stands as a left panel does.
    Picture1 = new CalcDiagram(piece != Piece::RightWing, this);
    Text7 = resultBox("Text7");
    Text8 = resultBox("Text8");
    Text7->setMaximumWidth(100);
    Text8->setMaximumWidth(100);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Notes: "), this));
    if (notes == Notes::All) left->addWidget(new QLabel(QStringLiteral("1. Enter Values in inches or Degrees"), this));
    left->addWidget(new QLabel(QStringLiteral("2. Red boxes are calculated values"), this));
    left->addWidget(new QLabel(QStringLiteral("3. White boxes require user to enter a value"), this));
    left->addSpacing(16);
    left->addWidget(new QLabel(QStringLiteral("Foam Blank Depth"), this));
    left->addWidget(Text7);
    left->addWidget(new QLabel(QStringLiteral("Foam Blank Width"), this));
    left->addWidget(Text8);
    left->addStretch(1);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(Picture1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(asxToolbar1);
    layout->addLayout(body);

    connect(asxToolbar1, &AsxToolbar::ButtonClick, this,
            [this](int index) { guarded([this, index] { asxToolbar1_ButtonClick(index); }); });
}

void CalculatorWindow::asxToolbar1_ButtonClick(int index) {
    if (index == 1) CalculateValues();
    else if (index == 2) TransferToSetup();
}

QLineEdit* CalculatorWindow::newBox(const char* name) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// An input without a pairing name pairs under its own object name, so two sides pair it only where
// both name the box alike.
QLineEdit* CalculatorWindow::inputBox(const char* name, const char* pairedAs) {
    QLineEdit* box = newBox(name);
    inputs_.append({QString::fromLatin1(pairedAs ? pairedAs : name), box});
    return box;
}

// Each box gets the object name its member has, found by comparing member pointers against this
// table.
const char* CalculatorWindow::nameOf(Member box) {
    using W = CalculatorWindow;
    static const std::pair<Member, const char*> names[] = {
        {&W::Text1, "Text1"},   {&W::Text2, "Text2"},   {&W::Text3, "Text3"},   {&W::Text4, "Text4"},
        {&W::Text5, "Text5"},   {&W::Text6, "Text6"},   {&W::Text9, "Text9"},   {&W::Text10, "Text10"},
        {&W::Text11, "Text11"}, {&W::Text12, "Text12"}, {&W::Text13, "Text13"}, {&W::Text14, "Text14"},
    };
    for (const auto& [member, name] : names)
        if (member == box) return name;
    return "";
}

void CalculatorWindow::build(std::initializer_list<Box> boxes, const QPolygonF& panel,
                             std::initializer_list<Dimension> dimensions) {
    const bool right = piece_ == Piece::RightWing;
    // Every box is made in this first loop, so each member is set before the label column and the
    // dimension lines read it.
    for (const Box& b : boxes) {
        // In a swept window, Text2 (TypedOnTheRight) becomes an input in the right-hand window and
        // a result in the left-hand one; Text3 is the reverse.
        const bool typed = b.use == Use::Input || (b.use == Use::TypedOnTheRight && right) ||
                           (b.use == Use::TypedOnTheLeft && !right);
        this->*b.box = typed ? inputBox(nameOf(b.box), b.pairedAs) : resultBox(nameOf(b.box));
    }
    for (const Box& b : boxes)
        if (b.label)
            Picture1->addColumnBox(this->*b.box, QString::fromLatin1(piece_ == Piece::Shape && b.shapeLabel
                                                                         ? b.shapeLabel
                                                                         : b.label));
    Picture1->setPanel(panel);
    for (const Dimension& d : dimensions)
        Picture1->addDimension(d.from, d.to, this->*(right && d.boxOnTheRight ? d.boxOnTheRight : d.box));
}

QLineEdit* CalculatorWindow::inputPairedAs(const QString& pairing) const {
    for (const Input& input : inputs_)
        if (input.pairing == pairing) return input.box;
    return nullptr;
}

// Result boxes are read-only and never enter inputs_, so the mirror step copies only what the
// operator typed.
QLineEdit* CalculatorWindow::resultBox(const char* name) {
    QLineEdit* box = newBox(name);
    box->setReadOnly(true);
    box->setStyleSheet(QStringLiteral("QLineEdit { background-color: #ff0000; color: #000000; }"));
    return box;
}

double CalculatorWindow::number(const QLineEdit* box) {
    // A number beyond a double ("1e400") cannot be read: it comes back as
    // no number, so every step that uses it fails and is skipped while the
    // other steps run on.
    try {
        return Val(box->text());
    } catch (const RuntimeError&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

void CalculatorWindow::showResult(QLineEdit* box, double value) { showRounded(box, value); }

void CalculatorWindow::showBlankSize(double depth, double width) {
    showFoamBlankSize(Text7, Text8, depth, width);
}

void CalculatorWindow::keepMirrorInStep() {
    CalculatorWindow* other = mirror();
    if (!other) return;
    other->hideForm();
    // Differing input counts mean the two windows do not pair one to one, so nothing is copied,
    // though the mirror is still hidden.
    if (other->inputs_.size() != inputs_.size()) return;
    QList<std::pair<QLineEdit*, QString>> copies;
    // Every counterpart is found before any text is written, so one missing pairing leaves all of
    // the mirror's boxes as they were.
    for (const Input& input : inputs_) {
        QLineEdit* counterpart = other->inputPairedAs(input.pairing);
        if (!counterpart) return;
        copies.append({counterpart, input.box->text()});
    }
    for (const auto& [counterpart, text] : copies) counterpart->setText(text);
}

namespace {
// Done's copies, made in the order given: each box gets the text of its source.
void copyTexts(std::initializer_list<std::pair<QLineEdit*, const QLineEdit*>> copies) {
    for (const auto& [to, from] : copies) to->setText(from->text());
}
}

void CalculatorWindow::TransferToSetup() {
    // Span, tower chords, desired chords, offset (or sweep) and blank size.
    if (piece_ != Piece::Shape) {
        // The wing setup window's Text2 takes Text11. That box holds the offset, the sweep angle
        // in a swept window, or the hidden unrounded offset in the trailing-edge window.
        WingSetupWindow* setup = wingSetupWindow();
        copyTexts({{setup->Text5, Text1}, {setup->Text3, Text12}, {setup->Text4, Text13}, {setup->Text6, Text9},
                   {setup->Text7, Text10}, {setup->Text2, Text11}, {setup->Text8, Text7}, {setup->Text9, Text8}});
    } else {
        FoamSetupWindow* setup = foamSetupWindow();
        // desiredLeftSize is Text9 unless the family changes it; the leading-edge window points it
        // at Text6.
        copyTexts({{setup->Text2, Text12}, {setup->Text3, Text13}, {setup->Text4, this->*desiredLeftSize},
                   {setup->Text5, Text10}, {setup->Text11, Text11}, {setup->Text6, Text1}, {setup->Text14, Text7},
                   {setup->Text1, Text8}});
    }
    hideForm();
}
