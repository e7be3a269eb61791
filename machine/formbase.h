#pragma once
// Placement, frames and the handler guard have files of their own; every window
// uses them, so they come with the base.
#include "machine/clientplacement.h"
#include "machine/handlerguard.h"
#include "machine/screenplacement.h"
#include "machine/windowframes.h"
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class RuntimeError;

// Base of every window of wirebench: the load / activate / deactivate /
// unload hooks, Show / Hide / unload as the windows use them, and the guard
// that keeps run-time errors from crossing the event loop.
class FormBase : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Child, TopLevel };
    explicit FormBase(Kind kind = Kind::Child, QWidget* parent = nullptr);
    ~FormBase() override;

    Kind kind() const { return kind_; }

    // Show modeless (as a child window of the main window when it is one).
    void showForm();
    // Hide, keeping the instance and its contents.
    void hideForm();
    // Unload: Form_Unload runs, then the instance is deleted.
    void unloadForm();
    bool isFormVisible() const;

    // The hooks; the registry calls Form_Load once after construction.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Unload() {}

    // Top and Left in twips, from the main window's client area.
    void setTopLeftTwips(double top, double left);
    // A child window at Left, Top pixels of the client area, moved only as
    // far as it takes to lie wholly inside the area where it fits; along a
    // direction in which it is larger than the area it starts at the
    // area's edge and the rest is scrolled to.
    void placeInClientArea(double left, double top);
    // 0.15 x client height, 0.1 x client width.
    void placeStandard();
    // Top = Left = 10 twips.
    void placeCorner();

    // Runs a handler with the window-boundary guard (runGuarded, which the
    // main window's handlers use too): a run-time error that the handler
    // did not handle itself is shown as the run time's plain message, the
    // step lines are brought low, and the program goes on.
    void guarded(const std::function<void()>& handler);
    // Wraps a handler for connect().
    std::function<void()> guard(std::function<void()> handler);

    bool isUnloaded() const { return unloaded_; }
    // The close box was used, and the window unloads once the work under
    // way in it lets go: from then on it is no longer the window of its
    // name, and the next use of the name creates the window again.
    virtual bool isUnloadPending() const { return false; }

    // The QWidget that moves and hides: the sub-window frame of a child, or
    // the form itself.
    QWidget* frame();

signals:
    void unloading(FormBase* form);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Kind kind_;
    bool unloaded_ = false;
    bool placedOnScreen_ = false;

    void placeOnScreen();
};

// The collection of loaded windows, in the order they were loaded.
QList<FormBase*> loadedForms();
// Unloads every loaded window, in the collection's order, and asks running
// work to end. Outside every handler the windows are deleted at once;
// inside one they go when the outermost handler has returned.
void unloadAllForms();

// True when the window is gone or unloaded (its deletion may still be
// waiting for the running handlers): a loop of it must end.
template <class T>
bool unloadedOrGone(const QPointer<T>& window) {
    return !window || window->isUnloaded();
}

// One instance per window name: created (and loaded) at first use, deleted
// when unloaded, created again at the next use. A window closed while its
// work still runs is let go at once, so its unload, carried out later,
// never reaches the window of the same name opened meanwhile.
template <class T>
class FormSlot {
public:
    T* get() {
        if (instance_ && (instance_->isUnloaded() || instance_->isUnloadPending())) instance_.clear();
        if (!instance_) {
            instance_ = new T;
            instance_->Form_Load();
        }
        return instance_;
    }
    bool isLoaded() const { return instance_ && !instance_->isUnloaded() && !instance_->isUnloadPending(); }
    T* peek() const { return isLoaded() ? instance_.data() : nullptr; }
private:
    QPointer<T> instance_;
};
