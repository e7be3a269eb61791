#pragma once
#include "machine/currency.h"
#include <QString>
#include <initializer_list>
#include <utility>

class QGridLayout;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// What the two shape setup windows (wing and foam shape) share.

// A named text box: white for the operator to type, or red and locked for
// values the calculators or the window's own rules fill.
QLineEdit* setupBox(QWidget* parent, const char* name, bool red, const QString& text = {});

// Lays out a setup frame's boxes one a row from `firstRow`, each beside its
// label; returns the next free row.
int addBoxRows(QGridLayout* grid, QWidget* frame,
               std::initializer_list<std::pair<QString, QLineEdit*>> rows, int firstRow = 0);

// A box's leading number (0 when it has none) in the fixed-point form.
// Raises run-time error 6 when the number does not fit that form.
Currency boxCurrency(const QLineEdit* box);

// The machine setup window's "oversize foam" check box: 0, 1 or 2 (greyed).
int oversizeFoam();

// The notes beside the setup frames that explain the two box colours.
void addSetupNotes(QVBoxLayout* notes, QWidget* parent);

// "Setup Complete" while work holds the program's work slot: the message
// that names the running work, and true. The window stays as it is: a cut
// that runs keeps the speed it shows, and nothing is stored under it.
bool setupCompleteRefused();

// "Setup Complete": CutSpeed and the left and right setup chords from their
// boxes. All three are converted before any is stored, so a number too large
// for the fixed-point form (run-time error 6) leaves the earlier setup whole.
void storeCutSetup(const QLineEdit* speed, const QLineEdit* leftChord, const QLineEdit* rightChord);
