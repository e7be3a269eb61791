/*
 * Helpers shared by both setup windows. Boxes come from namedTextBox and are laid out a label and
 * a box per row. The oversize state comes from setupWindow's check box, the Setup Complete refusal
 * comes from ExclusiveWork, and storeCutSetup writes the three values into the machine state ms().
 */
#include "shapes/shapesetupshared.h"
#include "machine/exclusivework.h"
#include "machine/machinestate.h"
#include "machine/namedcontrols.h"
#include "machine/setupwindow.h"
#include "machine/setupwindowcontrols.h"
#include "machine/vbconv.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QLineEdit* setupBox(QWidget* parent, const char* name, bool red, const QString& text) {
    QLineEdit* box = namedTextBox(parent, name, text);
    if (red) {
        box->setReadOnly(true);
        box->setStyleSheet(QStringLiteral("QLineEdit { background-color: #ff0000; color: #000000; }"));
    }
    return box;
}

int addBoxRows(QGridLayout* grid, QWidget* frame,
               std::initializer_list<std::pair<QString, QLineEdit*>> rows, int firstRow) {
    int row = firstRow;
    // Column 0 holds a new label owned by the frame, and column 1 holds the box.
    for (const auto& [text, box] : rows) {
        grid->addWidget(new QLabel(text, frame), row, 0);
        grid->addWidget(box, row, 1);
        ++row;
    }
    return row;
}

Currency boxCurrency(const QLineEdit* box) { return Currency::fromDouble(Val(box->text())); }

// Reads the check box on each call, so callers always see its current state.
int oversizeFoam() { return checkValue(setupWindow()->oversize_foam); }

void addSetupNotes(QVBoxLayout* notes, QWidget* parent) {
    notes->addWidget(new QLabel(QStringLiteral("Notes: "), parent));
    notes->addWidget(new QLabel(QStringLiteral("1. Red boxes are calculated values"), parent));
    notes->addWidget(new QLabel(QStringLiteral("2. White boxes require user to enter a value"), parent));
    notes->addStretch(1);
}

// The work name passed here is the one the refusal message names.
bool setupCompleteRefused() { return ExclusiveWork::refuses(QStringLiteral("Setup Complete")); }

void storeCutSetup(const QLineEdit* speed, const QLineEdit* leftChord, const QLineEdit* rightChord) {
    const Currency cutSpeed = boxCurrency(speed);
    const Currency left = boxCurrency(leftChord);
    const Currency right = boxCurrency(rightChord);
    // Stores happen only after all three conversions have succeeded.
    ms().Timing.CutSpeed = cutSpeed;
    ms().Setup.SetupLeftChord = left;
    ms().Setup.SetupRightChord = right;
}
