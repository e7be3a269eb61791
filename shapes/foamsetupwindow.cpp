/*
 * Builds the foam setup window and its path for a shape without taper. The toolbar opens the
 * concentric or eccentric calculator by the names given to their constructors, runs
 * NonTaperedSetup, or hides the window. Setup Complete, unless refused, hides the window and hands
 * the cut speed and the two calculated sizes to storeCutSetup. NonTaperedSetup asks two questions
 * through askSize, which loops over sizeFromAnswer and refusalText until an answer is a size or
 * the operator cancels, then fills the boxes and the foam blank size. State is shared through ms()
 * and the oversize foam check box.
 */
#include "shapes/foamsetupwindow.h"
#include "machine/machinestate.h"
#include "machine/vbconv.h"
#include "machine/windowregistry.h"
#include "platform/asxtoolbar.h"
#include "platform/dialogs.h"
#include "platform/runtimeerror.h"
#include "shapes/cutspeedcap.h"
#include "shapes/foamblanksize.h"
#include "shapes/roundfordisplay.h"
#include "shapes/shapesetupshared.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <variant>

namespace {
// Holds the window's single instance; foamSetupWindow() and foamSetupWindowLoaded() read only this
// slot.
FormSlot<FoamSetupWindow> slot;

// Calls registerWindow during static initialisation, pairing "Form12" with the accessor and the
// loaded test; the comma operator turns that call into a bool initializer.
const bool registered = (registerWindow(QStringLiteral("Form12"), [] { return foamSetupWindow(); },
                                        [] { return foamSetupWindowLoaded(); }),
                         true);

// One question of the non-tapered setup: what it asks, and the size it
// names in its refusals ("Horizontal size").
struct SizeQuestion {
    // Passed to dialogs().input as the question's prompt and title.
    QString prompt;
    QString title;
    // Named in every refusal text, e.g. "Invalid entry, Horizontal size is too large".
    QString size;
    Currency allowance;   // added to the answer for the foam blank while oversize_foam is 1
};

// Why an answer is no size. Each cause has its own words: 0.00004 and 1e15
// are numbers greater than 0, and an operator told otherwise looks for the
// wrong fault.
enum class Refusal { NotAboveZero, ZeroInFourDecimals, TooLarge, TooLargeWithAllowance };

// NotAboveZero breaks out to the general text after the switch, so any value the switch does not
// return for still gets a message.
QString refusalText(const SizeQuestion& question, Refusal refusal) {
    switch (refusal) {
    case Refusal::ZeroInFourDecimals:
        return QStringLiteral("Invalid entry, %1 is too small: kept to four decimals it is 0").arg(question.size);
    case Refusal::TooLarge: return QStringLiteral("Invalid entry, %1 is too large").arg(question.size);
    case Refusal::TooLargeWithAllowance:
        return QStringLiteral("Invalid entry, %1 is too large to hold with the foam allowance added")
            .arg(question.size);
    case Refusal::NotAboveZero: break;
    }
    return QStringLiteral("Invalid entry, %1 must be a number greater than 0").arg(question.size);
}

// The answer as a size: the whole answer is a number above 0, still above 0
// in the fixed-point form, and that form holds it with the foam allowance
// added when one is (`allowance` empty when oversize_foam adds none).
// Otherwise the cause of the refusal.
std::variant<Currency, Refusal> sizeFromAnswer(const QString& answer, std::optional<Currency> allowance) {
    // Worked cases: "0.00004" passes the first two tests and gives ZeroInFourDecimals. "1e15" is
    // above the fixed-point limit of about 9.22e14, so fromDouble raises and it is TooLarge.
    // "-1e400" overflows with a minus sign and gives NotAboveZero.
    double number = 0;
    try {
        number = CDbl(answer);
    } catch (const RuntimeError& error) {
        // Beyond a double ("1e400") is still a number; only its sign says
        // whether it is too large or below 0.
        const bool huge = error.number() == Err::Overflow;
        // Any conversion error other than Overflow (text that is no number), and an overflow with
        // a leading minus, both give NotAboveZero.
        return huge && !answer.trimmed().startsWith(QLatin1Char('-')) ? Refusal::TooLarge : Refusal::NotAboveZero;
    }
    // Written as a negated comparison, so a NaN also fails here.
    if (!(number > 0)) return Refusal::NotAboveZero;
    Currency size;
    try {
        size = Currency::fromDouble(number);
    } catch (const RuntimeError&) {
        return Refusal::TooLarge;
    }
    // A positive answer can still round to zero in four decimals, such as 0.00004.
    if (size <= Currency()) return Refusal::ZeroInFourDecimals;
    if (allowance) {
        try {
            (void)(size + *allowance);
        } catch (const RuntimeError&) {
            return Refusal::TooLargeWithAllowance;
        }
    }
    return size;
}

// Asks until the answer is a size; nothing when the answer is empty (Cancel).
std::optional<Currency> askSize(const SizeQuestion& question) {
    // Each refusal shows its message and asks again, offering "1" as the default answer.
    for (;;) {
        const QString answer = dialogs().input(question.prompt, question.title, QStringLiteral("1"));
        // An empty answer ends the questions; the caller then stores nothing.
        if (answer.isEmpty()) return std::nullopt;
        // Read for each answer, as the blank size reads it afresh.
        const std::optional<Currency> allowance =
            oversizeFoam() == 1 ? std::optional<Currency>(question.allowance) : std::nullopt;
        const auto size = sizeFromAnswer(answer, allowance);
        if (const auto* accepted = std::get_if<Currency>(&size)) return *accepted;
        dialogs().message(refusalText(question, std::get<Refusal>(size)));
    }
}
}

FoamSetupWindow* foamSetupWindow() { return slot.get(); }
bool foamSetupWindowLoaded() { return slot.isLoaded(); }

// The (void) use of registered keeps the registration object referenced from the window's code.
FoamSetupWindow::FoamSetupWindow() {
    (void)registered;
    // The object name matches the name registered above.
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("Foam Cutter - Setup Information"));

    asxToolbar1 = new AsxToolbar(this);
    asxToolbar1->setObjectName(QStringLiteral("asxToolbar1"));
    // The order of these buttons gives the indexes 1 to 4 that asxToolbar1_ButtonClick switches
    // on.
    asxToolbar1->addButton(QStringLiteral("Concentric Cut"));
    asxToolbar1->addButton(QStringLiteral("Eccentric Cut"));
    asxToolbar1->addButton(QStringLiteral("Non-tapered Cut"));
    asxToolbar1->addButton(QStringLiteral("Done"));

    Frame2 = new QGroupBox(QStringLiteral("Foam Cutter Setup"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // Cut speed starts at "1"; Text14 and Text1 are red because showFoamBlankSize fills them.
    Text10 = setupBox(Frame2, "Text10", false, QStringLiteral("1"));
    Text11 = setupBox(Frame2, "Text11", false);
    Text2 = setupBox(Frame2, "Text2", false);
    Text3 = setupBox(Frame2, "Text3", false);
    Text4 = setupBox(Frame2, "Text4", false);
    Text5 = setupBox(Frame2, "Text5", false);
    Text6 = setupBox(Frame2, "Text6", false);
    Text14 = setupBox(Frame2, "Text14", true);
    Text1 = setupBox(Frame2, "Text1", true);
    Command2 = new QPushButton(QStringLiteral("Setup Complete"), Frame2);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* grid = new QGridLayout(Frame2);
    // addBoxRows returns the row after the last box, so Setup Complete sits below all nine rows
    // across both columns.
    const int row = addBoxRows(grid, Frame2,
                               {{QStringLiteral("Cut Speed - in./minute"), Text10},
                                {QStringLiteral("Offset  - inches"), Text11},
                                {QStringLiteral("X1 Calculated Horizontal Distance of Shape  - inches"), Text2},
                                {QStringLiteral("X2 Calculated Horizontal Distance of Shape  - inches"), Text3},
                                {QStringLiteral("X1 Desired Horizontal Distance of Shape  - inches"), Text4},
                                {QStringLiteral("X2 Desired Horizontal Distance of Shape  - inches"), Text5},
                                {QStringLiteral("Desired Part Span  - inches"), Text6},
                                {QStringLiteral("Foam Blank Depth"), Text14},
                                {QStringLiteral("Foam Blank Width"), Text1}});
    grid->addWidget(Command2, row, 0, 1, 2);

    setupParametersLabel = new QLabel(QStringLiteral("Setup Parameters "), this);
    setupParametersLabel->hide();
    auto* notes = new QVBoxLayout;
    notes->addWidget(setupParametersLabel);
    addSetupNotes(notes, this);

    auto* body = new QHBoxLayout;
    body->addWidget(Frame2);
    body->addLayout(notes);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(asxToolbar1);
    layout->addLayout(body);

    connect(asxToolbar1, &AsxToolbar::ButtonClick, this,
            [this](int index) { guarded([this, index] { asxToolbar1_ButtonClick(index); }); });
    connect(Command2, &QPushButton::clicked, this, guard([this] { Command2_Click(); }));
    // Every edit is capped at once. With SpeedSliderMax 40, typing 35 becomes "20"; that setText
    // fires this handler again, but 20 is not above 20, so it stops.
    connect(Text10, &QLineEdit::textChanged, this, guard([this] { Text10_Change(); }));
}

void FoamSetupWindow::Form_Activate() { placeStandard(); }

void FoamSetupWindow::asxToolbar1_ButtonClick(int index) {
    switch (index) {
    // These names match the first entries the Concentric and Eccentric constructors pass.
    case 1: showWindow(QStringLiteral("concentric")); break;
    case 2: showWindow(QStringLiteral("eccentric")); break;
    case 3: NonTaperedSetup(); break;
    case 4: hideForm(); break;
    default: break;
    }
}

void FoamSetupWindow::Command2_Click() {
    // When refused, the window stays open and nothing is stored.
    if (setupCompleteRefused()) return;
    // The window is hidden before storing, so a value too large for the fixed-point form raises
    // after the window has closed, and the earlier setup is kept.
    hideForm();
    // The calculated sizes (Text2, Text3) become the left and right chords; the desired sizes in
    // Text4 and Text5 are not read.
    storeCutSetup(Text10, Text2, Text3);
}

void FoamSetupWindow::Text10_Change() { CutSpeedCap(Text10); }

void FoamSetupWindow::NonTaperedSetup() {
    // The offset is reset before the questions, so a cancel still leaves it at "0".
    Text11->setText(QStringLiteral("0"));
    // The distance becomes the blank depth, so its overflow test uses DepthAllowance; the span
    // becomes the blank width and uses WidthAllowance.
    const auto distance = askSize({QStringLiteral("Enter the desired horizontal cut distance.  "),
                                   QStringLiteral("Horizontal Cut Distance"), QStringLiteral("Horizontal size"),
                                   ms().Values.DepthAllowance});
    // Cancelling either question leaves every other box and the machine state untouched.
    if (!distance) return;
    const auto span = askSize({QStringLiteral("Enter the desired span of the part.  "), QStringLiteral("Part Span"),
                               QStringLiteral("Part span size"), ms().Values.WidthAllowance});
    if (!span) return;

    // Stored in the machine state at once; the chords wait for Setup Complete.
    ms().Setup.HorizontalCutDistance = *distance;
    // The shape has the same size at both towers, so one rounded text fills all four X boxes.
    const QString size = RoundForDisplay(distance->toDouble());
    Text2->setText(size);
    Text3->setText(size);
    Text4->setText(size);
    Text5->setText(size);
    Text6->setText(RoundForDisplay(span->toDouble()));

    // The allowance sums were already checked by sizeFromAnswer, as long as the check box has not
    // changed since.
    showFoamBlankSize(Text14, Text1, distance->toDouble(), span->toDouble());
}
