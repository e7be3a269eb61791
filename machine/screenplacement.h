#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of `size` wanted at `wanted` lies inside `area`: moved only
// as far as it takes to fit; along a direction in which it is larger than
// the area, at the area's start edge.
QPoint keptInside(QPoint wanted, QSize size, const QRect& area);

// A top-level window, frame and all, inside the screen's available area:
// at its first show centred, for the size it is shown at, over the main
// window (or the screen, for the main window itself), afterwards where the
// operator left it; moved only as far as it takes, and made smaller where
// it is larger than the screen.
void placeWindowOnScreen(QWidget* window, bool firstShow);
