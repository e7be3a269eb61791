#include "platform/shell.h"
#include "platform/timerperiod.h"
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {
class DesktopShell : public Shell {
public:
    bool openUrl(const QString& address) override {
        const QUrl url = QFileInfo::exists(address) ? QUrl::fromLocalFile(address)
                                                    : QUrl::fromUserInput(address);
        return QDesktopServices::openUrl(url);
    }
    bool startProgram(const QString& path, const QStringList& arguments, bool /*minimised*/) override {
        // An X11 or Wayland program chooses the state of its own first
        // window: the starting program has no say in it, unlike the start-up
        // show state that Windows passes to a new process. Asking for a
        // minimised window would need an option of the started program, and
        // lptwatch takes none, so it starts in its normal state. Starting it
        // detached is what the callers rely on.
        if (!QFileInfo(path).isExecutable()) return false;
        return QProcess::startDetached(path, arguments);
    }
};
DesktopShell desktop;
Shell* current = &desktop;

// A started program inherits the priority of the thread that starts it: it
// runs at the one this program started with, never at the step loops'.
class StartedAtNormalPriority : public Shell {
public:
    bool openUrl(const QString& address) override {
        const NormalPriorityScope normal;
        return current->openUrl(address);
    }
    bool startProgram(const QString& path, const QStringList& arguments, bool minimised) override {
        const NormalPriorityScope normal;
        return current->startProgram(path, arguments, minimised);
    }
};
StartedAtNormalPriority atNormalPriority;
}

Shell& shell() { return atNormalPriority; }
void setShell(Shell* replacement) { current = replacement ? replacement : &desktop; }
