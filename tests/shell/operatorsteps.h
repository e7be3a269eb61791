#pragma once
#include "platform/asxtoolbar.h"
#include "shell/mainwindow.h"
#include "tests/support/operatorclick.h"
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

// What the operator does with the mouse and keys, each step checked the way
// an operator would meet it.

inline void press(QWidget* control) { ASSERT_TRUE(clickAsOperator(control)); }
inline void press(AsxToolbar* bar, int button) { press(bar->buttonWidget(button)); }

// A click into the box, all its text selected with the keyboard, the new
// text typed over it.
inline void type(QLineEdit* box, const QString& text) {
    press(box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    EXPECT_EQ(box->text(), text);
}

// A menu of the main window's menu bar opened with the mouse, then the item
// clicked.
inline void chooseMenu(const char* menuName, const char* itemName) {
    MainWindow* main = mainWindow();
    QMenu* menu = main->menu(QString::fromLatin1(menuName));
    ASSERT_NE(menu, nullptr);
    QMenuBar* bar = main->menuBar();
    const QRect title = bar->actionGeometry(menu->menuAction());
    ASSERT_TRUE(title.isValid() && bar->rect().contains(title)) << menuName;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, title.center());
    ASSERT_TRUE(menu->isVisible()) << menuName;
    QAction* item = main->menuItem(QString::fromLatin1(itemName));
    ASSERT_TRUE(item && item->isEnabled()) << itemName;
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
    QCoreApplication::processEvents();
}
