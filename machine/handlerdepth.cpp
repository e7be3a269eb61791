/*
 * Counts nested handlers with HandlerScope and holds unloaded windows until the outermost scope
 * ends. It then hands them to deleteLater and remembers them, so that deleteReleasedNow can delete
 * at once any that are still alive.
 */
#include "machine/handlerdepth.h"
#include <QList>
#include <QPointer>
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
    // Objects already gone are null QPointers and are skipped; the pruning after the loop also
    // drops such entries from deletingLater.
    const QList<QPointer<QObject>> waiting = std::exchange(waitingForHandlers(), {});
    for (const QPointer<QObject>& object : waiting) {
        if (!object) continue;
        object->deleteLater();
        deletingLater().append(object);
    }
    deletingLater().removeAll(QPointer<QObject>());
}
}

HandlerScope::HandlerScope() { ++handlerDepth; }

HandlerScope::~HandlerScope() {
    if (--handlerDepth == 0) releaseWaiting();
}

bool insideHandler() { return handlerDepth > 0; }

void deleteWhenHandlersReturn(QObject* object) {
    if (!object) return;
    waitingForHandlers().append(object);
    if (!insideHandler()) releaseWaiting();
}

void deleteReleasedNow() {
    const QList<QPointer<QObject>> doomed = std::exchange(deletingLater(), {});
    for (const QPointer<QObject>& object : doomed) delete object.data();
}
