#include "machine/formbase.h"
#include "machine/errorreport.h"
#include "machine/exclusivework.h"
#include "machine/mainwindowlink.h"
#include "platform/runtimeerror.h"
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QApplication>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>
#include <exception>
#include <utility>

namespace {
QList<FormBase*>& loaded() {
    static QList<FormBase*> list;
    return list;
}

// Handlers under way, nested through the event passes of step loops.
int handlerDepth = 0;
// Unloaded windows waiting for the outermost handler to return, and those
// handed to Qt's deferred deletion since.
QList<QPointer<QObject>>& waitingForHandlers() {
    static QList<QPointer<QObject>> list;
    return list;
}
QList<QPointer<QObject>>& deletingLater() {
    static QList<QPointer<QObject>> list;
    return list;
}

void releaseWaiting() {
    const QList<QPointer<QObject>> waiting = std::exchange(waitingForHandlers(), {});
    for (const QPointer<QObject>& object : waiting) {
        if (!object) continue;
        object->deleteLater();
        deletingLater().append(object);
    }
    deletingLater().removeAll(QPointer<QObject>());
}

class HandlerScope {
public:
    HandlerScope() { ++handlerDepth; }
    ~HandlerScope() {
        if (--handlerDepth == 0) releaseWaiting();
    }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

double logicalDpi(const QWidget* reference, bool horizontal) {
    const QScreen* screen = reference && reference->screen() ? reference->screen()
                                                            : QGuiApplication::primaryScreen();
    if (!screen) return 96.0;
    return horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
}
}

FormBase::FormBase(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    loaded().append(this);
}

FormBase::~FormBase() { loaded().removeAll(this); }

QWidget* FormBase::frame() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return this;
}

void FormBase::showForm() {
    if (kind_ == Kind::Child) mainWindowLink().adoptChild(this);
    else placeOnScreen();
    QWidget* f = frame();
    if (f != this) QWidget::show();
    f->show();
    f->raise();
    f->activateWindow();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(f)) {
        if (auto* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    }
}

void FormBase::hideForm() { frame()->hide(); }

bool FormBase::isFormVisible() const {
    const auto* sub = qobject_cast<const QMdiSubWindow*>(parentWidget());
    return sub ? sub->isVisible() : isVisible();
}

void FormBase::unloadForm() {
    if (unloaded_) return;
    unloaded_ = true;
    guarded([this] { Form_Unload(); });
    emit unloading(this);
    loaded().removeAll(this);
    QWidget* f = frame();
    f->hide();
    deleteWhenHandlersReturn(f);
}

void FormBase::closeEvent(QCloseEvent* event) {
    // The close box unloads the window; the next use creates it again.
    unloadForm();
    event->accept();
}

void FormBase::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    // Child windows hear of activation from the main window's client area.
    if (qobject_cast<QMdiSubWindow*>(parentWidget())) return;
    if (isActiveWindow())
        guarded([this] { Form_Activate(); });
    else
        guarded([this] { Form_Deactivate(); });
}

void FormBase::setTopLeftTwips(double top, double left) {
    placeInClientArea(twipsToPixelsX(left, this), twipsToPixelsY(top, this));
}

void FormBase::placeInClientArea(double left, double top) {
    const QPoint wanted(static_cast<int>(left), static_cast<int>(top));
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
    const double top = 0.15 * client.height();
    const double left = 0.1 * client.width();
    placeInClientArea(left, top);
}

void FormBase::placeOnScreen() {
    placeWindowOnScreen(this, !placedOnScreen_);
    placedOnScreen_ = true;
}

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

QMargins expectedWindowFrame() {
    const QStyle* style = QApplication::style();
    QStyleOptionTitleBar title;
    title.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    // Window managers draw taller title bars than the style's own.
    const int titleBar = std::max(32, style->pixelMetric(QStyle::PM_TitleBarHeight, &title) + 8);
    const int border = std::max(4, style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
    return {border, titleBar, border, border};
}

void FormBase::placeCorner() { setTopLeftTwips(10, 10); }

void FormBase::guarded(const std::function<void()>& handler) { runGuarded(handler); }

void runGuarded(const std::function<void()>& handler) {
    HandlerScope scope;
    try {
        handler();
    } catch (const RuntimeError& e) {
        showUnhandledError(e);
    } catch (const std::bad_alloc&) {
        showUnhandledError(RuntimeError(Err::OutOfMemory));
    } catch (const std::exception& e) {
        showUnhandledError(RuntimeError(Err::InvalidProcedureCall, QString::fromLocal8Bit(e.what())));
    }
}

std::function<void()> FormBase::guard(std::function<void()> handler) {
    return [this, handler = std::move(handler)] { guarded(handler); };
}

int twipsToPixelsX(double twips, const QWidget* reference) {
    return static_cast<int>(twips * logicalDpi(reference, true) / 1440.0 + 0.5);
}

int twipsToPixelsY(double twips, const QWidget* reference) {
    return static_cast<int>(twips * logicalDpi(reference, false) / 1440.0 + 0.5);
}

QList<FormBase*> loadedForms() { return loaded(); }

void unloadAllForms() {
    ExclusiveWork::endRunningWork();
    const QList<FormBase*> forms = loaded();
    for (FormBase* f : forms) f->unloadForm();
    if (insideHandler()) return;
    const QList<QPointer<QObject>> doomed = std::exchange(deletingLater(), {});
    for (const QPointer<QObject>& object : doomed) delete object.data();
}

void deleteWhenHandlersReturn(QObject* object) {
    if (!object) return;
    waitingForHandlers().append(object);
    if (!insideHandler()) releaseWaiting();
}

bool insideHandler() { return handlerDepth > 0; }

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
