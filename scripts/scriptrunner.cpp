#include "scripts/scriptrunner.h"
#include "machine/errorreport.h"
#include "machine/exclusivework.h"
#include "machine/mainwindowlink.h"
#include "machine/vbconv.h"
#include "platform/dialogs.h"
#include "platform/runtimeerror.h"
#include "scripts/checkscriptline.h"
#include "scripts/scriptwindow.h"
#include <QCoreApplication>
#include <QListWidget>
#include <QPointer>
#include <utility>

namespace {

void emptyPanels() {
    setStatusPanel(MainWindowLink::ProgressPanel, QString());
    setStatusPanel(MainWindowLink::InfoPanel, QString());
}

void endRun(ScriptWindow& w) {
    emptyPanels();
    w.unsetCursor();
}

// A line the list no longer holds (lines deleted during a run) reads empty.
QString lineAt(const ScriptWindow& w, int i) {
    const QListWidgetItem* item = w.List1->item(i - 1);
    return item ? item->text() : QString();
}

QString runFaultMessage(ScriptFault fault, int i) {
    const QString line = QStringLiteral("Script error in line ") + QString::number(i);
    switch (fault) {
    case ScriptFault::TooFewFields: return scriptFaultMessage(fault);
    case ScriptFault::NoCutFile: return line + QStringLiteral(" CT1 file not found");
    case ScriptFault::CompanionFile: return line + QStringLiteral(" names a CT2 or CT3 file instead of the CT1 file");
    case ScriptFault::NoCountFile: return line + QStringLiteral(" CT2 file not found");
    default: return line + QStringLiteral(" of Cutting Script");
    }
}

// The runner's line check: shows the line's message and answers the fault.
ScriptFault lineFault(ScriptWindow& w, int i, const QString& line) {
    const ScriptFault fault = scriptLineFault(line, PauseReading::WholeField);
    if (fault == ScriptFault::None) return fault;
    if (fault == ScriptFault::NoInstruction) w.List1->setCurrentRow(i - 1);
    dialogs().message(runFaultMessage(fault, i));
    return fault;
}

void runLine(ScriptWindow& w, const QStringList& f) {
    const QString& word = f[0];
    if (word == QLatin1String("speed"))
        RunSpeed(w, Val(f[1]));
    else if (word == QLatin1String("move"))
        RunMove(w, f[1], f[2], Val(f[3]));
    else if (word == QLatin1String("cut"))
        RunCut(w, f[1], scriptCountFile(f[1]));
    else if (word == QLatin1String("pause"))
        RunPause(w, pauseMilliseconds(f[1], PauseReading::WholeField));
    else if (word == QLatin1String("angle"))
        RunAngle(w, f[1], f[2], Val(f[3]), f[4], f[5], Val(f[6]));
}

void runPasses(ScriptWindow& w) {
    const int n = w.List1->count();
    w.setCursor(Qt::BusyCursor);
    w.stop_flag = 0;
    for (int i = 1; i <= n; ++i) {
        setStatusPanel(MainWindowLink::InfoPanel,
                       QStringLiteral("Checking script, Line (") + QString::number(i) + QLatin1Char(')'));
        if (lineFault(w, i, lineAt(w, i)) != ScriptFault::None) {
            // Nothing ran: no busy pointer is left behind.
            w.unsetCursor();
            return;
        }
        letScriptEventsRun(w);
    }
    for (int i = 1; i <= n; ++i) {
        if (w.stop_flag == 1) break;
        setStatusPanel(MainWindowLink::InfoPanel,
                       QStringLiteral("Running script, Line (") + QString::number(i) + QLatin1Char(')'));
        const QString line = lineAt(w, i);
        // A line changed in the list during the run (edited, cleared and
        // loaded) was never checked: it is checked before it moves anything.
        // A wrong text ends the run, as in the check pass; a count file that
        // is gone now (removed since the check pass) is the disk's, not the
        // script's: like any error of a cut line, it ends that line only.
        const ScriptFault fault = lineFault(w, i, line);
        if (fault == ScriptFault::None) runLine(w, scriptFields(line));
        else if (fault != ScriptFault::NoCountFile) break;
        letScriptEventsRun(w);
    }
    endRun(w);
}

} // namespace

void runInstruction(const char* tag, const std::function<void()>& body) {
    try {
        body();
    } catch (const ScriptWindowGone&) {
        throw;
    } catch (const RuntimeError& e) {
        ErrorReport(e, QString::fromLatin1(tag));
    }
}

void letScriptEventsRun(ScriptWindow& w) {
    const QPointer<ScriptWindow> alive(&w);
    QCoreApplication::processEvents();
    if (unloadedOrGone(alive)) throw ScriptWindowGone();
}

void RunScript(ScriptWindow& w) {
    // A second Run from the events of a running script would run the whole
    // script again from wherever the machine stands.
    if (w.loopRunning()) return;
    const ExclusiveWork work = ExclusiveWork::begin(WorkKind::Script, w.windowTitle(), QStringLiteral("Run"));
    if (!work) return;
    const QPointer<ScriptWindow> alive(&w);
    const StepLoopWindow::RunningLoop run(&w);
    try {
        runPasses(w);
    } catch (const ScriptWindowGone&) {
        emptyPanels();
    } catch (const RuntimeError& e) {
        if (alive) endRun(w);
        else emptyPanels();
        ErrorReport(e, QStringLiteral("Module Script, RS"));
    }
}
