#include "shell/childactivation.h"
#include "machine/formbase.h"
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

void ChildActivation::subWindowActivated(QMdiSubWindow* sub) {
    FormBase* next = sub ? qobject_cast<FormBase*>(sub->widget()) : nullptr;
    if (!sub) {
        // The program going to the background keeps its active child; only a
        // child that is gone or hidden is deactivated.
        if (active_ && !active_->isUnloaded() && active_->isFormVisible()) return;
    }
    switchTo(next);
}

void ChildActivation::formEvent(QObject* watched, const QEvent* event) {
    // Not the program going to the background: that keeps its active child.
    if ((event->type() == QEvent::Hide || event->type() == QEvent::Show) && !event->spontaneous())
        shownOrHidden(watched, event->type() == QEvent::Show);
}

void ChildActivation::shownOrHidden(QObject* watched, bool shown) {
    // A hidden child stays the client area's active window, and showing it
    // again activates nothing there: so the hide deactivates it, and the
    // show activates it again while the area still holds it active.
    auto* form = qobject_cast<FormBase*>(watched);
    if (!form || form->isUnloaded()) return;
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub || sub != area_->activeSubWindow()) return;
    if (!shown && form == active_) switchTo(nullptr);
    if (shown && form->isFormVisible()) switchTo(form);
}

void ChildActivation::switchTo(FormBase* next) {
    if (next == active_) return;
    if (FormBase* previous = active_; previous && !previous->isUnloaded())
        previous->guarded([previous] { previous->Form_Deactivate(); });
    active_ = next;
    if (next) next->guarded([next] { next->Form_Activate(); });
}
