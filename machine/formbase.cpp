/*
 * Gives every window a shared life cycle. Construction adds it to a file-level list of loaded
 * windows. showForm adopts a child into the main window or places a top-level window on screen.
 * unloadForm runs Form_Unload, emits unloading, leaves the list, and defers deleting the frame
 * until no handler is under way. Hooks run through runGuarded.
 */
#include "machine/formbase.h"
#include "machine/exclusivework.h"
#include "machine/handlerguard.h"
#include "machine/mainwindowlink.h"
#include "machine/screenplacement.h"
#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <utility>

namespace {
QList<FormBase*>& loaded() {
    static QList<FormBase*> list;
    return list;
}
}

FormBase::FormBase(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    loaded().append(this);
}

FormBase::~FormBase() { loaded().removeAll(this); }

QWidget* FormBase::frame() {
    // A child adopted into the main window has a QMdiSubWindow as parent, and that frame is what
    // moves, shows and hides.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return this;
}

void FormBase::showForm() {
    if (kind_ == Kind::Child) mainWindowLink().adoptChild(this);
    else placeOnScreen();
    QWidget* f = frame();
    // The form itself is shown as well as its sub-window frame.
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
    // A second unload, such as closeEvent after an explicit unload, does nothing.
    if (unloaded_) return;
    unloaded_ = true;
    guarded([this] { Form_Unload(); });
    emit unloading(this);
    loaded().removeAll(this);
    QWidget* f = frame();
    f->hide();
    // Deleting a sub-window frame also deletes the form, which is its child.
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

void FormBase::placeOnScreen() {
    // The flag is true only on the first show of this instance.
    placeWindowOnScreen(this, !placedOnScreen_);
    placedOnScreen_ = true;
}

void FormBase::guarded(const std::function<void()>& handler) { runGuarded(handler); }

std::function<void()> FormBase::guard(std::function<void()> handler) {
    return [this, handler = std::move(handler)] { guarded(handler); };
}

QList<FormBase*> loadedForms() { return loaded(); }

void unloadAllForms() {
    ExclusiveWork::endRunningWork();
    // A copy is iterated because each unloadForm removes its own window from the list.
    const QList<FormBase*> forms = loaded();
    for (FormBase* f : forms) f->unloadForm();
    if (!insideHandler()) deleteReleasedNow();
}
