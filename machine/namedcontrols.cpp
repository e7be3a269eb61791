/*
 * Creates buttons, labels and line edits parented to the given widget, each given its object name
 * through one shared helper.
 */
#include "machine/namedcontrols.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Returns the control it was given, so it can be created and named in one expression.
template <class Control>
Control* named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption) {
    return named(new QPushButton(caption, parent), name);
}

QLabel* namedLabel(QWidget* parent, const char* name, const QString& caption) {
    return named(new QLabel(caption, parent), name);
}

QLineEdit* namedTextBox(QWidget* parent, const char* name, const QString& text) {
    return named(new QLineEdit(text, parent), name);
}
