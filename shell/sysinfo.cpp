#include "shell/sysinfo.h"
#include "platform/dialogs.h"
#include "platform/settingsstore.h"
#include "platform/shell.h"
#include <QDir>
#include <QFileInfo>
#include <exception>

namespace {
constexpr int KeyValueBufferChars = 1024;

// The tool's path as it registered it, else the standard name in the shared
// tools folder; empty when neither is found.
QString sysInfoToolPath() {
    QString path;
    if (GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), path))
        return path;
    QString folder;
    if (!GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                     QStringLiteral("MSINFO"), folder))
        return {};
    const QString tool = QDir(folder).filePath(QStringLiteral("MSINFO32.EXE"));
    return QFileInfo(tool).isFile() ? tool : QString();
}
}

QString sysInfoUnavailableText() { return QStringLiteral("System Information Is Unavailable At This Time"); }

bool GetKeyValue(uint32_t KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal) {
    KeyVal.clear();
    // The store holds the machine-wide values only.
    if (KeyRoot != HKEY_LOCAL_MACHINE) return false;
    // The store opens keys for reading only: asking for every access right
    // on the machine-wide keys would fail for each operator who is no
    // administrator, and the tool would never be found.
    //
    // The store gives text values only: a value of another type reads as
    // missing, so the search goes on to the shared tools folder instead of
    // trying to start a number.
    QString value;
    if (!settingsStore().readText(KeyName, SubKeyRef, &value)) return false;
    // The buffer holds the text and its terminating NUL, whether or not the
    // store handed the NUL over.
    if (value.endsWith(QChar(u'\0'))) value.chop(1);
    if (value.size() >= KeyValueBufferChars) return false;
    KeyVal = value;
    return true;
}

void StartSysInfo() {
    bool started = false;
    try {
        const QString tool = sysInfoToolPath();
        started = !tool.isEmpty() && shell().startProgram(tool);
    } catch (const std::exception&) {
        started = false;
    }
    if (!started) dialogs().message(sysInfoUnavailableText(), {}, Dialogs::Icon::None);
}
