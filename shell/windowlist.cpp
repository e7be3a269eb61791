#include "shell/windowlist.h"
#include "machine/form9.h"
#include "machine/windowregistry.h"
#include "cutgen/form1.h"
#include "cutgen/form14.h"
#include "cutrun/delayform.h"
#include "cutrun/form10.h"
#include "cutrun/form11.h"
#include "shapes/left_taper.h"
#include "shapes/right_taper.h"
#include "shapes/left_le_taper.h"
#include "shapes/right_le_taper.h"
#include "shapes/left_te_taper.h"
#include "shapes/right_te_taper.h"
#include "shapes/concentric.h"
#include "shapes/eccentric.h"
#include "shapes/form7.h"
#include "shapes/form8.h"
#include "shapes/form12.h"
#include "shapes/form6.h"
#include "motion/form15.h"
#include "motion/form2.h"
#include "motion/form3.h"
#include "motion/form4.h"
#include "motion/movewindow.h"
#include "platform/dialogs.h"
#include "scripts/script.h"
#include "shell/noteswindow.h"
#include "shell/troubleshootersecondwindow.h"
#include "shell/mainmenu.h"
#include "shell/aboutwindow.h"
#include "shell/wiringtroubleshooter.h"
#include "shell/splashwindow.h"

void registerAllWindows() {
    registerWindow(QStringLiteral("Form5"), [] { return mainMenu(); }, [] { return mainMenuLoaded(); });
    registerWindow(QStringLiteral("frmAbout"), [] { return aboutWindow(); },
                   [] { return aboutWindowLoaded(); });
    registerWindow(QStringLiteral("splashform"), [] { return splashWindow(); },
                   [] { return splashWindowLoaded(); });
    registerWindow(QStringLiteral("Form9"), [] { return form9(); }, [] { return form9Loaded(); });
    registerWindow(QStringLiteral("Form3"), [] { return form3(); }, [] { return form3Loaded(); });
    registerWindow(QStringLiteral("Form4"), [] { return form4(); }, [] { return form4Loaded(); });
    registerWindow(QStringLiteral("Form15"), [] { return form15(); }, [] { return form15Loaded(); });
    registerWindow(QStringLiteral("Form6"), [] { return form6(); }, [] { return form6Loaded(); });
    registerWindow(QStringLiteral("Form12"), [] { return form12(); }, [] { return form12Loaded(); });
    registerWindow(QStringLiteral("Form14"), [] { return form14(); }, [] { return form14Loaded(); });
    registerWindow(QStringLiteral("Form1"), [] { return form1(); }, [] { return form1Loaded(); });
    registerWindow(QStringLiteral("DelayForm"), [] { return delayForm(); },
                   [] { return delayFormLoaded(); });
    registerWindow(QStringLiteral("script"), [] { return scriptWindow(); },
                   [] { return scriptWindowLoaded(); });
    registerWindow(QStringLiteral("left_taper"), [] { return left_taper(); }, [] { return left_taperLoaded(); });
    registerWindow(QStringLiteral("right_taper"), [] { return right_taper(); }, [] { return right_taperLoaded(); });
    registerWindow(QStringLiteral("left_LE_taper"), [] { return left_LE_taper(); }, [] { return left_LE_taperLoaded(); });
    registerWindow(QStringLiteral("right_LE_taper"), [] { return right_LE_taper(); }, [] { return right_LE_taperLoaded(); });
    registerWindow(QStringLiteral("left_TE_taper"), [] { return left_TE_taper(); }, [] { return left_TE_taperLoaded(); });
    registerWindow(QStringLiteral("right_TE_taper"), [] { return right_TE_taper(); }, [] { return right_TE_taperLoaded(); });
    registerWindow(QStringLiteral("concentric"), [] { return concentric(); }, [] { return concentricLoaded(); });
    registerWindow(QStringLiteral("eccentric"), [] { return eccentric(); }, [] { return eccentricLoaded(); });
    registerWindow(QStringLiteral("Form7"), [] { return form7(); }, [] { return form7Loaded(); });
    registerWindow(QStringLiteral("Form8"), [] { return form8(); }, [] { return form8Loaded(); });
    registerWindow(QStringLiteral("Form10"), [] { return form10(); }, [] { return form10Loaded(); });
    registerWindow(QStringLiteral("Form11"), [] { return form11(); }, [] { return form11Loaded(); });
    registerWindow(QStringLiteral("Form19"), [] { return notesWindow(); }, [] { return notesWindowLoaded(); });
    registerWindow(QStringLiteral("ppMonitor"), [] { return wiringTroubleshooter(); },
                   [] { return wiringTroubleshooterLoaded(); });
    registerWindow(QStringLiteral("Form20"), [] { return troubleshooterSecondWindow(); }, [] { return troubleshooterSecondWindowLoaded(); });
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
