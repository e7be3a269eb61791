/*
 * Runs each window handler inside a HandlerScope and turns any escaping run-time error, allocation
 * failure or standard exception into the run time's plain error message. It also counts nested
 * handlers and holds unloaded windows for deletion until the outermost handler returns.
 */
#include "machine/handlerguard.h"
#include "machine/errorreport.h"
#include "platform/runtimeerror.h"
#include <QList>
#include <QPointer>
#include <exception>
#include <utility>

namespace {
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
}

void runGuarded(const std::function<void()>& handler) {
    // The scope ends after the catch clauses, so a handler that fails still lowers the depth and
    // can release waiting windows.
    HandlerScope scope;
    try {
        handler();
    } catch (const RuntimeError& e) {
        showUnhandledError(e);
    } catch (const std::bad_alloc&) {
        showUnhandledError(RuntimeError(Err::OutOfMemory));
    } catch (const std::exception& e) {
        // Any other standard exception becomes an invalid procedure call carrying its what() text.
        showUnhandledError(RuntimeError(Err::InvalidProcedureCall, QString::fromLocal8Bit(e.what())));
    }
}

bool insideHandler() { return handlerDepth > 0; }

void deleteWhenHandlersReturn(QObject* object) {
    if (!object) return;
    waitingForHandlers().append(object);
    // Outside every handler, the window goes to deleteLater at once.
    if (!insideHandler()) releaseWaiting();
}

void deleteReleasedNow() {
    const QList<QPointer<QObject>> doomed = std::exchange(deletingLater(), {});
    for (const QPointer<QObject>& object : doomed) delete object.data();
}
