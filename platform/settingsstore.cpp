/*
 * Reads text values from the platform's native settings through a replaceable store:
 * settingsStore() gives the current one, which is the native store until setSettingsStore installs
 * another; a null replacement restores the native store.
 */
#include "platform/settingsstore.h"
#include <QSettings>

namespace {
class NativeStore : public SettingsStore {
public:
    bool readText(const QString& keyPath, const QString& valueName, QString* value) override {
        // The part of the key path before the first backslash names the organisation and the rest
        // names the application, so A\B\C gives organisation A and application B\C.
        QSettings settings(QSettings::NativeFormat, QSettings::SystemScope,
                           keyPath.section(QLatin1Char('\\'), 0, 0),
                           keyPath.section(QLatin1Char('\\'), 1));
        const QVariant v = settings.value(valueName);
        if (!v.isValid() || v.typeId() != QMetaType::QString) {
            if (value) value->clear();
            return false;
        }
        if (value) *value = v.toString();
        return true;
    }
};
NativeStore native;
SettingsStore* current = &native;
}

SettingsStore& settingsStore() { return *current; }
void setSettingsStore(SettingsStore* replacement) { current = replacement ? replacement : &native; }
