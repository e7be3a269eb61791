/*
 * Creates a button owned by parent and gives it the Latin-1 object name.
 */
#include "machine/namedbutton.h"
#include <QPushButton>

QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}
