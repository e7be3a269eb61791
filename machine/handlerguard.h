#pragma once
#include <QObject>
#include <functional>

// The window-boundary guard every handler runs in, the count of handlers
// under way (nested through the event passes of step loops), and the
// windows that wait for them before they are deleted: a handler that
// unloads its own window, or a loop whose events unload it, goes on using
// the window's controls until it returns.

// Runs a handler inside the guard: a run-time error that the handler did
// not handle itself is shown as the run time's plain message, and the
// program goes on. The end of the outermost handler hands the windows
// waiting for it to Qt's deferred deletion.
void runGuarded(const std::function<void()>& handler);

// True while a handler runs (inside the window-boundary guard).
bool insideHandler();

// Deletes a window (or the main window) once no handler of any window is
// under way.
void deleteWhenHandlersReturn(QObject* object);

// Deletes at once what was handed to deferred deletion and is not yet
// deleted; only outside every handler, as the program unloads.
void deleteReleasedNow();
