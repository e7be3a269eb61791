#pragma once
#include <QPointer>

class FormBase;
class QEvent;
class QMdiArea;
class QMdiSubWindow;
class QObject;

// Which child window of the main window's client area is active, and the
// Form_Activate / Form_Deactivate hooks each change runs: every rule of
// child activation in one place. (Top-level windows hear of it from their
// own activation change.)
class ChildActivation {
public:
    explicit ChildActivation(QMdiArea* area) : area_(area) {}

    // The client area made `sub` its active window, or none (nullptr), as
    // when the program goes to the background.
    void subWindowActivated(QMdiSubWindow* sub);
    // An event of a child window's form, as the main window's filter sees it.
    void formEvent(QObject* watched, const QEvent* event);

private:
    void shownOrHidden(QObject* watched, bool shown);
    // Deactivates the active child, if any, and activates `next`.
    void switchTo(FormBase* next);

    QMdiArea* area_;
    QPointer<FormBase> active_;
};
