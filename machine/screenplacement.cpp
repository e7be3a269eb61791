#include "machine/screenplacement.h"
#include "machine/windowframes.h"
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

void placeWindowOnScreen(QWidget* window, bool firstShow) {
    const QWidget* main = nullptr;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->inherits("QMainWindow") && w->isVisible()) main = w;
    const QScreen* screen = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    // A window first shown takes its size from its layout only as Qt shows
    // it, unless the program gave it one: centred for that size, not the
    // one it has before. The same adjustment Qt makes, and the mark that
    // the program gave no size, so Qt's own show makes it again alike.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized)) {
        window->adjustSize();
        window->setAttribute(Qt::WA_Resized, false);
    }
    // The frame the window manager has drawn, or the one it is expected to.
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    QMargins decorations(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    if (!window->isVisible() || decorations.isNull()) decorations = expectedWindowFrame();
    // Never larger than the screen can show, where the window allows it.
    const QSize room = available.size().shrunkBy(decorations);
    const QSize fitted = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (fitted != window->size()) window->resize(fitted);
    const QSize frame = window->size().grownBy(decorations);
    QPoint wanted = window->pos();
    if (firstShow) {
        const QRect over = main ? main->frameGeometry() : available;
        wanted = over.center() - QPoint(frame.width() / 2, frame.height() / 2);
    }
    // pos() of a window is the top left of its frame.
    window->move(keptInside(wanted, frame, available));
}

QPoint keptInside(QPoint wanted, QSize size, const QRect& area) {
    auto along = [](int want, int length, int start, int room) {
        if (length > room) return start;
        return std::clamp(want, start, start + room - length);
    };
    return {along(wanted.x(), size.width(), area.left(), area.width()),
            along(wanted.y(), size.height(), area.top(), area.height())};
}
