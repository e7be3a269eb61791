/*
 * Converts twips to pixels at the screen's logical DPI and places a child window's frame inside
 * the main window's client area. Once that area is visible, the position is clamped with
 * keptInside.
 */
#include "machine/clientplacement.h"
#include "machine/formbase.h"
#include "machine/mainwindowlink.h"
#include "machine/screenplacement.h"
#include "machine/windowframes.h"
#include <QGuiApplication>
#include <QScreen>

namespace {
double logicalDpi(const QWidget* reference, bool horizontal) {
    const QScreen* screen = reference && reference->screen() ? reference->screen()
                                                            : QGuiApplication::primaryScreen();
    if (!screen) return 96.0;
    return horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
}
}

void FormBase::setTopLeftTwips(double top, double left) {
    placeInClientArea(twipsToPixelsX(left, this), twipsToPixelsY(top, this));
}

void FormBase::placeInClientArea(double left, double top) {
    const QPoint wanted(static_cast<int>(left), static_cast<int>(top));
    // The frame, not the form, is moved, so the given point is the frame's top-left corner. When
    // the frame is the form itself, area stays null and the position is clamped at once.
    QWidget* f = frame();
    // Before the main window is first shown its client area has no size
    // worth fitting into yet.
    const QWidget* area = f != this ? f->parentWidget() : nullptr;
    if (area && !area->isVisible()) {
        f->move(wanted);
        return;
    }
    f->move(keptInside(wanted, f->size(), QRect(QPoint(0, 0), mainWindowLink().clientSize())));
}

void FormBase::placeStandard() {
    const QSize client = mainWindowLink().clientSize();
    // Fifteen percent down and ten percent across: a 1000 by 600 client area puts the frame at
    // 100, 90.
    const double top = 0.15 * client.height();
    const double left = 0.1 * client.width();
    placeInClientArea(left, top);
}

void FormBase::placeCorner() { setTopLeftTwips(10, 10); }

QSize clientRoomForChild() {
    const QMargins frame = childWindowFrame();
    return mainWindowLink().clientSize().shrunkBy(frame);
}

int twipsToPixelsX(double twips, const QWidget* reference) {
    // Rounds half up for positive twips: at 96 DPI, 10 twips are 10 * 96 / 1440 = 0.667, which
    // plus 0.5 truncates to 1 pixel.
    return static_cast<int>(twips * logicalDpi(reference, true) / 1440.0 + 0.5);
}

int twipsToPixelsY(double twips, const QWidget* reference) {
    return static_cast<int>(twips * logicalDpi(reference, false) / 1440.0 + 0.5);
}
