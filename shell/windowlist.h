#pragma once
#include <QString>

// Registers every window of wirebench by its form name. Each window that
// exists adds its line in windowlist.cpp.
void registerAllWindows();

// Shows the named window modeless. A name no window answers to yet gets
// windowNotAvailableText() in an OK message; false then.
bool openWindow(const QString& name);
QString windowNotAvailableText(const QString& name);
