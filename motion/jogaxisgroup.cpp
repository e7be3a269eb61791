/*
 * Provides shared builders for the distance-jog windows. The toolbar's button order (Stop, then
 * Done) gives the indices 1 and 2 that JogWindow::stopOrDone expects. The axis group takes a
 * travel box and two buttons already built on the window and rearranges them into a small grid.
 */
#include "motion/jogaxisgroup.h"
#include "machine/namedcontrols.h"
#include "platform/asxtoolbar.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

AsxToolbar* stopDoneToolbar(QWidget* parent) {
    auto* toolbar = new AsxToolbar(parent);
    toolbar->setObjectName(QStringLiteral("asxToolbar1"));
    toolbar->addButton(QStringLiteral("Stop"), {}, QStringLiteral("Stop Movement"));
    toolbar->addButton(QStringLiteral("Done"), {}, QStringLiteral("Done"));
    toolbar->addSeparator();
    return toolbar;
}

QLineEdit* travelBox(QWidget* parent, const char* name) {
    return namedTextBox(parent, name, QStringLiteral(".125"));
}

QGroupBox* axisGroup(QWidget* parent, const char* title, QLineEdit* travel, QPushButton* first,
                     QPushButton* second) {
    // The title is read as Latin-1, so callers pass plain axis letters.
    auto* group = new QGroupBox(QString::fromLatin1(title), parent);
    auto* layout = new QGridLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("Travel in inches"), group), 0, 0);
    // The widgets were created on the window; reparenting them moves them into the group's frame.
    // The travel box sits at the top right, beside its label, with the two buttons in the row
    // beneath.
    travel->setParent(group);
    layout->addWidget(travel, 0, 1);
    first->setParent(group);
    second->setParent(group);
    layout->addWidget(first, 1, 0);
    layout->addWidget(second, 1, 1);
    return group;
}
