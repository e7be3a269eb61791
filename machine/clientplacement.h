#pragma once
#include <QSize>

class QWidget;

// Child windows in the main window's client area, placed in twips as the
// windows give their places (FormBase::setTopLeftTwips, placeInClientArea,
// placeStandard, placeCorner are defined beside these).

// The room the main window's client area leaves for a child window's own
// controls once the child's frame (title bar and borders) is drawn around
// them: what a window sized to fill the client area may use.
QSize clientRoomForChild();

// 1440 twips an inch, at the logical DPI of the reference's screen (or the
// primary screen).
int twipsToPixelsX(double twips, const QWidget* reference = nullptr);
int twipsToPixelsY(double twips, const QWidget* reference = nullptr);
