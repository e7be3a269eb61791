#include "cutrun/childframe.h"
#include "machine/mainwindowlink.h"
#include <QApplication>
#include <QStyle>
#include <QStyleOptionTitleBar>

QSize clientRoomForChild() {
    // The frame as the style draws a child window's: a title bar with the
    // usual buttons on top, a border on the other three sides.
    const QStyle* style = QApplication::style();
    QStyleOptionTitleBar title;
    title.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int titleBar = style->pixelMetric(QStyle::PM_TitleBarHeight, &title);
    return mainWindowLink().clientSize() - QSize(2 * border, titleBar + border);
}
