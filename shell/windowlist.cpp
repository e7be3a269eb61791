/*
 * Ties each window of the program to the form name callers use for it. registerAllWindows hands
 * registerWindow one name and two callbacks per window: one returns the window, the other says
 * whether it is loaded. openWindow asks showWindow for a name; when that fails, it shows an
 * information message built by windowNotAvailableText and returns false.
 */
#include "shell/windowlist.h"
#include "machine/setupwindow.h"
#include "machine/windowregistry.h"
#include "cutgen/foamgenerator.h"
#include "cutgen/winggenerator.h"
#include "cutrun/delaypointpicker.h"
#include "cutrun/wingcutwindow.h"
#include "cutrun/foamcutwindow.h"
#include "shapes/left_taper.h"
#include "shapes/right_taper.h"
#include "shapes/left_le_taper.h"
#include "shapes/right_le_taper.h"
#include "shapes/left_te_taper.h"
#include "shapes/right_te_taper.h"
#include "shapes/concentric.h"
#include "shapes/eccentric.h"
#include "shapes/rightsweptcalculator.h"
#include "shapes/leftsweptcalculator.h"
#include "shapes/foamsetupwindow.h"
#include "shapes/wingsetupwindow.h"
#include "motion/continuousjogwindow.h"
#include "motion/waypointeditor.h"
#include "motion/singleaxisjogwindow.h"
#include "motion/commonaxisjogwindow.h"
#include "motion/movewindow.h"
#include "platform/dialogs.h"
#include "scripts/scriptwindow.h"
#include "shell/noteswindow.h"
#include "shell/troubleshootersecondwindow.h"
#include "shell/mainmenu.h"
#include "shell/aboutwindow.h"
#include "shell/wiringtroubleshooter.h"
#include "shell/splashwindow.h"

// Each entry passes lambdas rather than the windows themselves, so registering builds no window.
// The accessors such as mainMenu() run only when the registry invokes a callback, and the loaded
// callbacks can be asked without creating anything.
void registerAllWindows() {
    registerWindow(QStringLiteral("Form5"), [] { return mainMenu(); }, [] { return mainMenuLoaded(); });
    registerWindow(QStringLiteral("frmAbout"), [] { return aboutWindow(); },
                   [] { return aboutWindowLoaded(); });
    registerWindow(QStringLiteral("splashform"), [] { return splashWindow(); },
                   [] { return splashWindowLoaded(); });
    registerWindow(QStringLiteral("Form9"), [] { return setupWindow(); }, [] { return setupWindowLoaded(); });
    registerWindow(QStringLiteral("Form3"), [] { return singleAxisJogWindow(); }, [] { return singleAxisJogWindowLoaded(); });
    registerWindow(QStringLiteral("Form4"), [] { return commonAxisJogWindow(); }, [] { return commonAxisJogWindowLoaded(); });
    registerWindow(QStringLiteral("Form15"), [] { return continuousJogWindow(); }, [] { return continuousJogWindowLoaded(); });
    registerWindow(QStringLiteral("Form6"), [] { return wingSetupWindow(); }, [] { return wingSetupWindowLoaded(); });
    registerWindow(QStringLiteral("Form12"), [] { return foamSetupWindow(); }, [] { return foamSetupWindowLoaded(); });
    registerWindow(QStringLiteral("Form14"), [] { return wingGenerator(); }, [] { return wingGeneratorLoaded(); });
    registerWindow(QStringLiteral("Form1"), [] { return foamGenerator(); }, [] { return foamGeneratorLoaded(); });
    registerWindow(QStringLiteral("DelayForm"), [] { return delayPointPicker(); },
                   [] { return delayPointPickerLoaded(); });
    registerWindow(QStringLiteral("script"), [] { return scriptWindow(); },
                   [] { return scriptWindowLoaded(); });
    // The taper and round-shape windows register under their own lowercase names rather than a
    // FormN name. A caller must pass exactly this string to reach them.
    registerWindow(QStringLiteral("left_taper"), [] { return left_taper(); }, [] { return left_taperLoaded(); });
    registerWindow(QStringLiteral("right_taper"), [] { return right_taper(); }, [] { return right_taperLoaded(); });
    registerWindow(QStringLiteral("left_LE_taper"), [] { return left_LE_taper(); }, [] { return left_LE_taperLoaded(); });
    registerWindow(QStringLiteral("right_LE_taper"), [] { return right_LE_taper(); }, [] { return right_LE_taperLoaded(); });
    registerWindow(QStringLiteral("left_TE_taper"), [] { return left_TE_taper(); }, [] { return left_TE_taperLoaded(); });
    registerWindow(QStringLiteral("right_TE_taper"), [] { return right_TE_taper(); }, [] { return right_TE_taperLoaded(); });
    registerWindow(QStringLiteral("concentric"), [] { return concentric(); }, [] { return concentricLoaded(); });
    registerWindow(QStringLiteral("eccentric"), [] { return eccentric(); }, [] { return eccentricLoaded(); });
    // Form7 is the right swept calculator and Form8 the left, the reverse of the left-first order
    // of the tapers above.
    registerWindow(QStringLiteral("Form7"), [] { return rightSweptCalculator(); }, [] { return rightSweptCalculatorLoaded(); });
    registerWindow(QStringLiteral("Form8"), [] { return leftSweptCalculator(); }, [] { return leftSweptCalculatorLoaded(); });
    registerWindow(QStringLiteral("Form10"), [] { return wingCutWindow(); }, [] { return wingCutWindowLoaded(); });
    registerWindow(QStringLiteral("Form11"), [] { return foamCutWindow(); }, [] { return foamCutWindowLoaded(); });
    registerWindow(QStringLiteral("Form19"), [] { return notesWindow(); }, [] { return notesWindowLoaded(); });
    // The troubleshooter registers as ppMonitor, the same object name its constructor sets.
    registerWindow(QStringLiteral("ppMonitor"), [] { return wiringTroubleshooter(); },
                   [] { return wiringTroubleshooterLoaded(); });
    // Form20 is registered although no menu opens it. A lookup by that name then finds the window
    // like any other instead of failing.
    registerWindow(QStringLiteral("Form20"), [] { return troubleshooterSecondWindow(); }, [] { return troubleshooterSecondWindowLoaded(); });
    registerWindow(QStringLiteral("Form2"), [] { return waypointEditor(); }, [] { return waypointEditorLoaded(); });
    registerWindow(QStringLiteral("Form16"), [] { return returnHomeWindow(); }, [] { return returnHomeWindowLoaded(); });
    registerWindow(QStringLiteral("Form17"), [] { return wayPoint1MoveWindow(); }, [] { return wayPoint1MoveWindowLoaded(); });
    registerWindow(QStringLiteral("Form18"), [] { return wayPoint2MoveWindow(); }, [] { return wayPoint2MoveWindowLoaded(); });
}

// The text is kept in its own function, so the exact message openWindow shows can be built outside
// it too.
QString windowNotAvailableText(const QString& name) {
    return QStringLiteral("The window %1 is not available in this version of wirebench.").arg(name);
}

bool openWindow(const QString& name) {
    // A name showWindow finds returns true at once with no message. Otherwise the operator gets an
    // OK information box and the caller gets false, so it can skip any follow-up on that window.
    if (showWindow(name)) return true;
    dialogs().message(windowNotAvailableText(name), {}, Dialogs::Icon::Information);
    return false;
}
