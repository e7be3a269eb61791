#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "machine/stepoutput.h"
#include "machine/textrecords.h"
#include "machine/vbconv.h"
#include "motion/speedslider.h"
#include "platform/runtimeerror.h"
#include "scripts/scriptwindow.h"
#include "scripts/scriptrunner.h"
#include <QLineEdit>

namespace {
// The last field of the Count File: the total Tick count, as text.
QString lastField(const QString& path) {
    RecordReader reader(path);
    QString last;
    while (!reader.atEnd()) last = reader.readString();
    return last;
}

void showProgress(int32_t step, const QString& total) {
    setStatusPanel(MainWindowLink::ProgressPanel, QStringLiteral("Processing cut file step ") +
                                                      QString::number(step) + QStringLiteral(" of ") +
                                                      total);
}
}

void RunCut(ScriptWindow& w, const QString& ct1Path, const QString& ct2Path) {
    w.Slider1->setFocus();
    w.stop_flag = 0;
    runInstruction("Module Script, RC", [&] {
        MachineState& m = ms();
        m.Timing.DelayValueMs = Currency::fromDouble(Val(w.Text1->text()));
        RecordReader cut(ct1Path);
        const QString total = lastField(ct2Path);
        RecordReader counts(ct2Path);
        StepLoopScope loop;
        int32_t done = 0;   // the count at the end of the last segment sent
        int32_t sent = 0;   // Cut File records put on the port
        while (!counts.atEnd()) {
            if (w.stop_flag == 1) break;
            showProgress(done + 1, total);
            int32_t count = 0;
            while (!counts.atEnd() && (count = counts.readLong()) == 0) DelayMs(m.Timing.DelayValueMs);
            if (count == 0) break;
            // Records are taken in file order up to the count, so each goes
            // out once even where a count does not grow.
            bool stopped = false;
            while (sent < count) {
                m.Motion.PortByte = CByte(cut.readDouble());
                ++sent;
                EmitStep(w.Slider1->shownSpeed());
                letScriptEventsRun(w);
                if (w.stop_flag == 1) { stopped = true; break; }
            }
            if (stopped) break;
            done = count;
            letScriptEventsRun(w);
            if (w.stop_flag == 1) break;
        }
        setStatusPanel(MainWindowLink::ProgressPanel, QString());
    });
}
