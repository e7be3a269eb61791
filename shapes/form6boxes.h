#pragma once
#include "machine/currency.h"
#include <QString>

class QLineEdit;
class QWidget;

// What the two setup windows (wing and foam shape) share.

// A named text box: white for the operator to type, or red and locked for
// values the calculators or the window's own rules fill.
QLineEdit* setupBox(QWidget* parent, const char* name, bool red, const QString& text = {});

// A box's leading number (0 when it has none) in the fixed-point form.
// Raises run-time error 6 when the number does not fit that form.
Currency boxCurrency(const QLineEdit* box);

// The machine setup window's "oversize foam" check box: 0, 1 or 2 (greyed).
int oversizeFoam();
