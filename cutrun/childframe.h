#pragma once
#include <QSize>

// The room the main window's client area leaves for a child window's own
// controls once the child's frame (title bar and borders) is drawn around
// them: what a window sized to fill the client area may use.
QSize clientRoomForChild();
