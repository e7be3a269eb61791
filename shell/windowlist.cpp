#include "shell/windowlist.h"
#include "machine/form9.h"
#include "machine/windowregistry.h"
#include "platform/dialogs.h"
#include "shell/form5.h"
#include "shell/frmabout.h"
#include "shell/splashform.h"

void registerAllWindows() {
    registerWindow(QStringLiteral("Form5"), [] { return form5(); }, [] { return form5Loaded(); });
    registerWindow(QStringLiteral("frmAbout"), [] { return frmAbout(); },
                   [] { return frmAboutLoaded(); });
    registerWindow(QStringLiteral("splashform"), [] { return splashform(); },
                   [] { return splashformLoaded(); });
    registerWindow(QStringLiteral("Form9"), [] { return form9(); }, [] { return form9Loaded(); });
}

QString windowNotAvailableText(const QString& name) {
    return QStringLiteral("The window %1 is not available in this version of wirebench.").arg(name);
}

bool openWindow(const QString& name) {
    if (showWindow(name)) return true;
    dialogs().message(windowNotAvailableText(name), {}, Dialogs::Icon::Information);
    return false;
}
