#pragma once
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
