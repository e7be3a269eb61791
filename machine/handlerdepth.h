#pragma once
#include <QObject>

// Handlers under way, nested through the event passes of step loops, and
// the windows that wait for them before they are deleted: a handler that
// unloads its own window, or a loop whose events unload it, goes on using
// the window's controls until it returns.

// One handler under way for as long as it lives; the end of the outermost
// one hands the waiting windows to Qt's deferred deletion.
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

// True while a handler runs (inside the window-boundary guard).
bool insideHandler();

// Deletes a window (or the main window) once no handler of any window is
// under way.
void deleteWhenHandlersReturn(QObject* object);

// Deletes at once what was handed to deferred deletion and is not yet
// deleted; only outside every handler, as the program unloads.
void deleteReleasedNow();
