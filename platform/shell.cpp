#include "platform/shell.h"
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
    bool startProgram(const QString& path, const QStringList& arguments, bool) override {
        // The window manager decides the first window state of another
        // program; starting it detached is what the callers rely on.
        if (!QFileInfo(path).isExecutable()) return false;
        return QProcess::startDetached(path, arguments);
    }
};
DesktopShell desktop;
Shell* current = &desktop;
}

Shell& shell() { return *current; }
void setShell(Shell* replacement) { current = replacement ? replacement : &desktop; }
