/*
 * Keeps a list of Button records alongside the toolbar's actions, numbered from 1. Every accessor
 * goes through at(), which raises SubscriptOutOfRange for any number outside 1 to the count.
 * Captions and tool tips are kept in the record and passed on to the action unless the entry is a
 * separator.
 */
#include "platform/asxtoolbar.h"
#include "platform/runtimeerror.h"
#include <QAction>

AsxToolbar::AsxToolbar(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

int AsxToolbar::addButton(const QString& caption, const QString& key, const QString& toolTip) {
    Button b;
    b.action = addAction(caption);
    b.caption = caption;
    b.key = key;
    b.toolTip = toolTip;
    // A tool tip only: a status tip would replace the main window's status
    // panels for as long as the pointer rests on the button.
    b.action->setToolTip(toolTip);
    buttons_.append(b);
    // The number is read after the append, so the first button gets 1, and with two entries
    // already present the new one gets 3; each click emits that number.
    const int index = int(buttons_.size());
    connect(b.action, &QAction::triggered, this, [this, index] { emit ButtonClick(index); });
    return index;
}

int AsxToolbar::addSeparator() {
    Button b;
    b.action = QToolBar::addSeparator();
    b.separator = true;
    buttons_.append(b);
    return int(buttons_.size());
}

const AsxToolbar::Button& AsxToolbar::at(int index) const {
    if (index < 1 || index > buttons_.size()) raiseError(Err::SubscriptOutOfRange);
    // Subtracting one maps button number 1 onto list entry 0.
    return buttons_[index - 1];
}

AsxToolbar::Button& AsxToolbar::at(int index) {
    if (index < 1 || index > buttons_.size()) raiseError(Err::SubscriptOutOfRange);
    return buttons_[index - 1];
}

bool AsxToolbar::ButtonIsSeparator(int index) const { return at(index).separator; }

bool AsxToolbar::ButtonEnabled(int index) const { return at(index).action->isEnabled(); }

void AsxToolbar::setButtonEnabled(int index, bool enabled) {
    at(index).action->setEnabled(enabled);
}

QString AsxToolbar::ButtonCaption(int index) const { return at(index).caption; }

void AsxToolbar::setButtonCaption(int index, const QString& caption) {
    Button& b = at(index);
    b.caption = caption;
    // For a separator only the stored caption changes, and ButtonCaption still returns it.
    if (!b.separator) b.action->setText(caption);
}

QString AsxToolbar::ButtonKey(int index) const { return at(index).key; }

QString AsxToolbar::ButtonToolTip(int index) const { return at(index).toolTip; }

void AsxToolbar::setButtonToolTip(int index, const QString& toolTip) {
    Button& b = at(index);
    b.toolTip = toolTip;
    if (!b.separator) b.action->setToolTip(toolTip);
}

QWidget* AsxToolbar::buttonWidget(int index) const { return widgetForAction(at(index).action); }
