/*
 * Shows the about window: the shared block plus two lines of its own, one on the port the steps go
 * to and one on the measured step-loop priority. The constructor builds the layout and connects
 * both buttons; Form_Load writes every text, so the port and priority lines show the state at each
 * load. The single instance lives in the file's slot.
 */
#include "shell/aboutwindow.h"
#include "machine/machinestate.h"
#include "machine/stepoutput.h"
#include "platform/portio.h"
#include "platform/runtimeerror.h"
#include "platform/timerperiod.h"
#include "shell/sysinfo.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
FormSlot<AboutWindow> slot;
}

AboutWindow* aboutWindow() { return slot.get(); }
bool aboutWindowLoaded() { return slot.isLoaded(); }

QString portBackendText() {
    const int16_t base = ms().Port.DataPort;
    // No port is set until Machine Setup names one (a damaged settings.txt):
    // naming the usual one would tell of a port no step goes to.
    if (!isParallelPortRegister(base)) return portNotSetText() + QLatin1Char('.');
    // As Machine Setup writes the address.
    const QString address = QString::number(base, 16).toUpper() + QLatin1Char('h');
    QString backend;
    // A lookup that throws counts as no backend, so the operator reads the "port library not
    // found" line instead of an error.
    try {
        backend = portIo().backendName(base);
    } catch (const RuntimeError&) {
        backend.clear();
    }
    if (backend.isEmpty())
        return QStringLiteral("Port %1: port library not found, no port output is possible.").arg(address);
    if (backend == QLatin1String("virtual"))
        return QStringLiteral("Port %1: virtual (simulated) port, no motor will move.").arg(address);
    return QStringLiteral("Port %1: %2").arg(address, backend);
}

QString stepPriorityText() {
    const StepLoopPriority p = measureStepLoopPriority();
    // A lower nice value is a higher priority; stepping at -10 while normal is 0 takes this first
    // branch.
    if (p.stepping < p.normal)
        return QStringLiteral("Step loops run at nice %1, raised from nice %2 while a step loop runs or a "
                              "stepping window is active.")
            .arg(p.stepping)
            .arg(p.normal);
    // Not raised, but already running at the stepping level.
    if (p.normal <= steppingNice)
        return QStringLiteral("Step loops run at nice %1, the highest priority.").arg(p.normal);
    // Otherwise the line tells whether the user lacked permission or the system refused a
    // permitted raise.
    const QString refusal = p.permitted ? QStringLiteral("the system refused to raise their priority")
                                        : QStringLiteral("this user may not raise their priority");
    return QStringLiteral("Step loops run at nice %1: %2, so steps can stall while other programs load the "
                          "processor (see \"Step timing\" in the README).")
        .arg(p.normal)
        .arg(refusal);
}

AboutWindow::AboutWindow() {
    setObjectName(QStringLiteral("frmAbout"));
    lblPort = aboutLabel(this, "lblPort");
    lblPriority = aboutLabel(this, "lblPriority");
    // The port and priority lines sit below the description, in that order.
    block_ = buildAboutBlock(this, {lblPort, lblPriority});
    picIcon = block_.picIcon;
    lblTitle = block_.lblTitle;
    lblVersion = block_.lblVersion;
    lblDescription = block_.lblDescription;
    lblDisclaimer = block_.lblDisclaimer;
    cmdSysInfo = block_.cmdSysInfo;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // OK goes just left of System Info in the right-aligned row, and the tab order follows the
    // same order.
    block_.buttons->insertWidget(block_.buttons->indexOf(cmdSysInfo), cmdOK);
    setTabOrder(cmdOK, cmdSysInfo);

    connect(cmdOK, &QPushButton::clicked, this, guard([this] { cmdOK_Click(); }));
    connect(cmdSysInfo, &QPushButton::clicked, this, guard([this] { cmdSysInfo_Click(); }));
}

void AboutWindow::Form_Load() {
    fillAboutBlock(this, block_);
    lblPort->setText(portBackendText());
    lblPriority->setText(stepPriorityText());
}

// OK closes the window by unloading its form.
void AboutWindow::cmdOK_Click() { unloadForm(); }
void AboutWindow::cmdSysInfo_Click() { StartSysInfo(); }
