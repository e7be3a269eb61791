#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class FormBase;

// Windows of other folders are reached by their form names ("Form3",
// "Form9", "frmAbout"): each window's accessor is registered once at
// start-up, so a caller needs no header of the window it opens.
void registerWindow(const QString& name, std::function<FormBase*()> accessor,
                    std::function<bool()> isLoaded = {});
bool isWindowRegistered(const QString& name);
// The instance (created and loaded on first use); nullptr when no window of
// that name is registered.
FormBase* window(const QString& name);
// Shows the named window modeless; false when none is registered.
bool showWindow(const QString& name);
bool isWindowLoaded(const QString& name);
QStringList registeredWindows();
