#pragma once
#include <QString>
#include <cstdint>

// The root keys of the settings store that the look-ups name.
constexpr uint32_t HKEY_LOCAL_MACHINE = 0x80000002u;

// Reads one text value of the settings store. False, and KeyVal empty,
// when the key or the value cannot be read, or the value does not fit the
// 1024-character buffer; one trailing NUL is dropped.
bool GetKeyValue(uint32_t KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                 QString& KeyVal);

// Starts the system-information tool found through the settings store, or
// says "System Information Is Unavailable At This Time".
void StartSysInfo();
QString sysInfoUnavailableText();
