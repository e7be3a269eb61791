/*
 * Measures window frames from the current style. childTitleBarOption builds the title-bar option
 * that childWindowFrame hands to the style's pixel metrics. expectedWindowFrame then widens that
 * child frame to the least a window manager is assumed to draw.
 */
#include "machine/windowframes.h"
#include <QApplication>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace {
// Without a widget the application's style is used, so frames can be measured before any window
// exists.
const QStyle* styleOf(const QWidget* sub) { return sub ? sub->style() : QApplication::style(); }
}

QStyleOptionTitleBar childTitleBarOption(const QWidget* sub) {
    QStyleOptionTitleBar title;
    if (sub) {
        title.initFrom(sub);
        title.titleBarFlags = sub->windowFlags();
        title.text = sub->windowTitle();
    } else {
        // The hints of a plain child window with caption, system menu, minimize, maximize and
        // close buttons.
        title.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    }
    title.subControls = QStyle::SC_All;
    return title;
}

QMargins childWindowFrame(const QWidget* sub) {
    const QStyle* style = styleOf(sub);
    const QStyleOptionTitleBar title = childTitleBarOption(sub);
    const int titleBar = style->pixelMetric(QStyle::PM_TitleBarHeight, &title, sub);
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    return {border, titleBar, border, border};
}

QMargins expectedWindowFrame() {
    // Example: a style title bar of 20 and a border of 2 give max(32, 28) = 32 on top and max(4,
    // 2) = 4 on each side.
    const QMargins child = childWindowFrame();
    // Window managers draw taller title bars than the style's own, and
    // borders at least a few pixels wide.
    const int titleBar = std::max(32, child.top() + 8);
    const int border = std::max(4, child.left());
    return {border, titleBar, border, border};
}
