#pragma once
#include <QMargins>
#include <QStyleOptionTitleBar>

class QWidget;

// The frames drawn around windows, measured once for every use: a child
// window's as the style draws it, a top-level window's as a window manager
// is expected to.

// The title bar of a child window as the style lays it out, with its
// caption and the usual buttons; for `sub` its own style, flags and
// caption, without one the style's bar of a plain child window.
QStyleOptionTitleBar childTitleBarOption(const QWidget* sub = nullptr);

// The frame the style draws around a child window's controls: its title
// bar on top, a border on the other three sides.
QMargins childWindowFrame(const QWidget* sub = nullptr);

// The decorations a window manager draws around a top-level window, before
// it has drawn them (or where there is none, as offscreen): what a window
// is placed with so that its title bar and borders stay on the screen.
QMargins expectedWindowFrame();
