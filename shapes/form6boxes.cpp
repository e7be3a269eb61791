/*
 * Setup-window helpers: a named line edit that is red and read-only when it shows a calculated
 * value, a box's leading number as Currency via fromDouble, and the oversize_foam check state read
 * from form9.
 */
#include "shapes/form6boxes.h"
#include "machine/form9.h"
#include "machine/form9controls.h"
#include "machine/vbconv.h"
#include <QLineEdit>

// When red is false, the box stays editable with the default style.
QLineEdit* setupBox(QWidget* parent, const char* name, bool red, const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    if (red) {
        box->setReadOnly(true);
        box->setStyleSheet(QStringLiteral("QLineEdit { background-color: #ff0000; color: #000000; }"));
    }
    return box;
}

Currency boxCurrency(const QLineEdit* box) { return Currency::fromDouble(Val(box->text())); }

int oversizeFoam() { return checkValue(form9()->oversize_foam); }
