/*
 * Builds the main menu window: a picture row, a rule, and a grid of group boxes. Each button calls
 * its own handler through guard, reached by a member-function pointer. Most handlers open another
 * window by its registered object name or open a web page. The two Generate Cut File buttons also
 * copy the chords of the last setup into the generator window. Loading the menu resets move and
 * cut speeds to 1.
 */
#include "shell/mainmenu.h"
#include "machine/currency.h"
#include "machine/machinestate.h"
#include "machine/windowregistry.h"
#include "shell/programinfo.h"
#include "shell/weblinks.h"
#include "shell/windowlist.h"
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
FormSlot<MainMenu> slot;

// The generators take the chords of the last setup as their start values.
void openGeneratorWithChords(const QString& name) {
    // Nothing is filled when the window cannot be opened or is not found under its name
    // afterwards.
    if (!openWindow(name)) return;
    FormBase* generator = window(name);
    if (!generator) return;
    const SetupResults& setup = ms().Setup;
    // The fields are looked up by object name; a generator without a Text6 or Text7 field simply
    // keeps that field's own value, with no error.
    if (auto* left = generator->findChild<QLineEdit*>(QStringLiteral("Text6")))
        left->setText(currencyText(setup.SetupLeftChord));
    if (auto* right = generator->findChild<QLineEdit*>(QStringLiteral("Text7")))
        right->setText(currencyText(setup.SetupRightChord));
}
}

MainMenu* mainMenu() { return slot.get(); }
bool mainMenuLoaded() { return slot.isLoaded(); }

MainMenu::MainMenu() {
    // The object name Form5 is what the main window's Open Main Menu command opens this window by.
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Main Menu"));

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(programPicture());
    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    top->addWidget(Picture1);
    // Picture2 takes all the width left over after the program picture.
    top->addWidget(Picture2, 1);
    outer->addLayout(top);
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    outer->addWidget(Line1);

    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    // Each caption becomes a group box with its own vertical layout, placed at the given grid
    // cell. Here that is setup and manual control in row 0, wing and foam in row 1, web in row 2.
    auto frameBox = [&](const char* caption, int row, int column) {
        auto* box = new QGroupBox(QString::fromLatin1(caption), this);
        box->setLayout(new QVBoxLayout);
        grid->addWidget(box, row, column);
        return box;
    };
    // The button is added to its box's layout in call order, so the order of calls below sets the
    // top-to-bottom order inside each box.
    auto button = [&](QGroupBox* box, const char* name, const char* caption,
                      void (MainMenu::*handler)()) {
        auto* b = new QPushButton(QString::fromLatin1(caption), box);
        b->setObjectName(QString::fromLatin1(name));
        box->layout()->addWidget(b);
        // The handler pointer is captured by value; each click calls that member of this window,
        // wrapped by guard.
        connect(b, &QPushButton::clicked, this, guard([this, handler] { (this->*handler)(); }));
        return b;
    };

    QGroupBox* setup = frameBox("Machine Setup", 0, 0);
    Command1 = button(setup, "Command1", "Setup Machine", &MainMenu::Command1_Click);
    QGroupBox* wing = frameBox("Wing Cutter", 1, 0);
    Command3 = button(wing, "Command3", "Parameters", &MainMenu::Command3_Click);
    Command4 = button(wing, "Command4", "Generate Cut File", &MainMenu::Command4_Click);
    Command8 = button(wing, "Command8", "Start Cut", &MainMenu::Command8_Click);
    QGroupBox* foam = frameBox("Foam Cutter", 1, 1);
    Command5 = button(foam, "Command5", "Parameters", &MainMenu::Command5_Click);
    Command6 = button(foam, "Command6", "Generate Cut File", &MainMenu::Command6_Click);
    Command7 = button(foam, "Command7", "Start Cut", &MainMenu::Command7_Click);
    QGroupBox* manual = frameBox("Manual Control", 0, 1);
    Command2 = button(manual, "Command2", "Single Axis Control", &MainMenu::Command2_Click);
    Command10 = button(manual, "Command10", "Common  Axis Control", &MainMenu::Command10_Click);
    Command13 = button(manual, "Command13", "Manual Control", &MainMenu::Command13_Click);
    QGroupBox* web = frameBox("Web Support", 2, 0);
    Command9 = button(web, "Command9", "Online Support", &MainMenu::Command9_Click);
    Command12 = button(web, "Command12", "Home", &MainMenu::Command12_Click);
}

// Every new load starts with the slowest speeds; the windows raise them.
void MainMenu::Form_Load() {
    // Both speeds are set to 1 whenever the menu loads, so any speeds raised in an earlier session
    // are dropped.
    ms().Timing.MoveSpeed = Currency::fromInt(1);
    ms().Timing.CutSpeed = Currency::fromInt(1);
}

// placeCorner runs on every activation, not only the first, so the menu is put back in its corner
// whenever it becomes active.
void MainMenu::Form_Activate() { placeCorner(); }

// Each button opens a window by object name: Form9 setup, Form6 and Form12 parameters, Form10 and
// Form11 cuts, Form3, Form4 and Form15 manual control.
void MainMenu::Command1_Click() { openWindow(QStringLiteral("Form9")); }
void MainMenu::Command3_Click() { openWindow(QStringLiteral("Form6")); }
// The wing generator (Form14) and the foam generator (Form1) are the only windows opened with the
// setup chords filled in.
void MainMenu::Command4_Click() { openGeneratorWithChords(QStringLiteral("Form14")); }
void MainMenu::Command8_Click() { openWindow(QStringLiteral("Form10")); }
void MainMenu::Command5_Click() { openWindow(QStringLiteral("Form12")); }
void MainMenu::Command6_Click() { openGeneratorWithChords(QStringLiteral("Form1")); }
void MainMenu::Command7_Click() { openWindow(QStringLiteral("Form11")); }
void MainMenu::Command2_Click() { openWindow(QStringLiteral("Form3")); }
void MainMenu::Command10_Click() { openWindow(QStringLiteral("Form4")); }
void MainMenu::Command13_Click() { openWindow(QStringLiteral("Form15")); }
void MainMenu::Command9_Click() { openSupportPage(); }
void MainMenu::Command12_Click() { openWebsite(); }
