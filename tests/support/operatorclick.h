#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

// What an operator can click: a control that is shown, enabled, at least as
// large as its minimum size hint and lying inside the visible part of its
// window (and of the screen). A test that clicks through this helper fails
// where an operator would have nothing to press.
::testing::AssertionResult usableByOperator(QWidget* control);

// Checks usableByOperator, then clicks the control's centre with the left
// button as a mouse would, and lets the events the click queued run.
::testing::AssertionResult clickAsOperator(QWidget* control);

// "Window.Control" as a failure names it.
QString controlName(const QWidget* control);

// What keeps an operator from reading or using a shown control as it is
// laid out: squeezed below its minimum size hint, a label with a carriage
// return left in its text, a one-line label whose text is wider than the
// label, a button bar too narrow for its buttons, or a control lying partly
// outside the part of its window that can be seen (the inside of a scroll
// area counts as seen). Empty when there is none.
QString layoutFault(const QWidget* control);

// The layout faults of every shown control of a window, one line each
// naming window and control, and of the window itself: its frame outside
// the main window's client area where that cannot scroll to it, or outside
// the screen.
QStringList layoutFaults(QWidget* window);
