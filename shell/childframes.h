#pragma once
#include <QSize>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// How the main window's client area holds its child windows: each frame
// sized around what its window needs and wide enough to show its caption
// whole, kept inside the area where it fits, and the area scrolled back to
// where the operator was once a window that needed scrolling is put away.

// The frame of `sub` sized around `content`, never narrower than its title
// bar needs for the whole caption and its buttons; remembered as the size
// the program gave it.
void fitChildFrame(QMdiSubWindow* sub, QSize content);
// True while the frame still has the size the program last gave it (the
// operator has not resized it).
bool hasFittedSize(const QMdiSubWindow* sub);
// The width a frame needs for its caption and title-bar buttons.
int titleBarWidth(const QMdiSubWindow* sub);
// Moves `sub` only as far as it takes to lie inside the visible client
// area, along each direction in which it fits.
void keepInsideClientArea(QMdiSubWindow* sub);

// Where the area was scrolled when the window was shown.
void rememberScrollPosition(QMdiSubWindow* sub);
// After the window is hidden: the area back where it was scrolled when the
// window was shown, and the scroll range that of the windows still shown.
void returnScrollPosition(QMdiArea* area, const QMdiSubWindow* sub);
