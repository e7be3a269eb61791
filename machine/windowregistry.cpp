/*
 * A process-wide table from form name to window: registerWindow stores an accessor and an optional
 * loaded-test under a name, and the lookups run them only when the name is found. Registering a
 * name again replaces its entry.
 */
#include "machine/windowregistry.h"
#include "machine/formbase.h"
#include <QMap>

namespace {
struct Entry {
    std::function<FormBase*()> accessor;
    std::function<bool()> isLoaded;
};
// Built on the first call, so the map exists whenever the first registration runs, even from
// another file's static initialisation.
QMap<QString, Entry>& entries() {
    static QMap<QString, Entry> map;
    return map;
}
}

void registerWindow(const QString& name, std::function<FormBase*()> accessor,
                    std::function<bool()> isLoaded) {
    entries().insert(name, {std::move(accessor), std::move(isLoaded)});
}

bool isWindowRegistered(const QString& name) { return entries().contains(name); }

FormBase* window(const QString& name) {
    const auto it = entries().constFind(name);
    // An unknown name gives nullptr without calling any accessor.
    return it == entries().cend() ? nullptr : it->accessor();
}

bool showWindow(const QString& name) {
    FormBase* form = window(name);
    if (!form) return false;
    form->showForm();
    return true;
}

bool isWindowLoaded(const QString& name) {
    const auto it = entries().constFind(name);
    // An entry registered without a loaded-test reports false rather than calling an empty
    // function.
    return it != entries().cend() && it->isLoaded && it->isLoaded();
}

QStringList registeredWindows() { return entries().keys(); }
