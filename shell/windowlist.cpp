#include "shell/windowlist.h"
#include "machine/form9.h"
#include "machine/windowregistry.h"
#include "motion/form15.h"
#include "motion/form2.h"
#include "motion/form3.h"
#include "motion/form4.h"
#include "motion/movewindow.h"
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
    registerWindow(QStringLiteral("Form3"), [] { return form3(); }, [] { return form3Loaded(); });
    registerWindow(QStringLiteral("Form4"), [] { return form4(); }, [] { return form4Loaded(); });
    registerWindow(QStringLiteral("Form15"), [] { return form15(); }, [] { return form15Loaded(); });
    registerWindow(QStringLiteral("Form2"), [] { return form2(); }, [] { return form2Loaded(); });
    registerWindow(QStringLiteral("Form16"), [] { return form16(); }, [] { return form16Loaded(); });
    registerWindow(QStringLiteral("Form17"), [] { return form17(); }, [] { return form17Loaded(); });
    registerWindow(QStringLiteral("Form18"), [] { return form18(); }, [] { return form18Loaded(); });
}

QString windowNotAvailableText(const QString& name) {
    return QStringLiteral("The window %1 is not available in this version of wirebench.").arg(name);
}

bool openWindow(const QString& name) {
    if (showWindow(name)) return true;
    dialogs().message(windowNotAvailableText(name), {}, Dialogs::Icon::Information);
    return false;
}
