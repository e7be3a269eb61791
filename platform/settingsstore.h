#pragma once
#include <QString>
#include <QVariant>

// The platform settings store (the registry on Windows, a settings file
// elsewhere). Read-only look-ups by key path and value name.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // True and *value filled when the value exists and is text.
    virtual bool readText(const QString& keyPath, const QString& valueName, QString* value) = 0;
};

SettingsStore& settingsStore();
void setSettingsStore(SettingsStore* replacement);
