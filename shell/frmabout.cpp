/*
 * Builds the About window and fills it on load. The constructor lays out an icon column beside the
 * title, version, description and port rows, with the disclaimer and the two buttons below.
 * Form_Load sets those texts from the program information and from portBackendText. That function
 * asks the port layer which backend serves the machine's data port. OK unloads the window, and
 * System Info calls StartSysInfo.
 */
#include "shell/frmabout.h"
#include "machine/machinestate.h"
#include "platform/portio.h"
#include "platform/runtimeerror.h"
#include "shell/programinfo.h"
#include "shell/sysinfo.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
FormSlot<FrmAbout> slot;

// Every label gets an object name, so code can find it by name, and word wrap, so long texts such
// as the disclaimer break instead of widening the window.
QLabel* namedLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}
}

FrmAbout* frmAbout() { return slot.get(); }
bool frmAboutLoaded() { return slot.isLoaded(); }

QString portBackendText() {
    // A data port of zero means none is set, so 0x378 is used. The row therefore always names an
    // address, here printed as "378" once made upper-case hex.
    const int16_t base = ms().Port.DataPort != 0 ? ms().Port.DataPort : int16_t(0x378);
    const QString address = QString::number(base, 16).toUpper();
    QString backend;
    // A RuntimeError from the probe and an empty backend name lead to the same not-found text.
    try {
        backend = portIo().backendName(base);
    } catch (const RuntimeError&) {
        backend.clear();
    }
    if (backend.isEmpty())
        return QStringLiteral("Port %1: port library not found, no port output is possible.").arg(address);
    // Only the exact name "virtual" gets the simulated-port warning; any other name is shown as it
    // comes back.
    if (backend == QLatin1String("virtual"))
        return QStringLiteral("Port %1: virtual (simulated) port, no motor will move.").arg(address);
    return QStringLiteral("Port %1: %2").arg(address, backend);
}

FrmAbout::FrmAbout() {
    setObjectName(QStringLiteral("frmAbout"));
    auto* grid = new QGridLayout(this);
    picIcon = namedLabel(this, "picIcon");
    picIcon->setPixmap(programPicture());
    picIcon->setAlignment(Qt::AlignTop);
    lblTitle = namedLabel(this, "lblTitle");
    QFont big = lblTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lblTitle->setFont(big);
    lblVersion = namedLabel(this, "lblVersion");
    lblDescription = namedLabel(this, "lblDescription");
    lblPort = namedLabel(this, "lblPort");
    lblDisclaimer = namedLabel(this, "lblDisclaimer");
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));

    // The icon spans rows 0 to 3 of column 0 beside the four text rows. The disclaimer (row 4) and
    // the button row (row 5) span both columns.
    grid->addWidget(picIcon, 0, 0, 4, 1);
    grid->addWidget(lblTitle, 0, 1);
    grid->addWidget(lblVersion, 1, 1);
    grid->addWidget(lblDescription, 2, 1);
    grid->addWidget(lblPort, 3, 1);
    grid->addWidget(lblDisclaimer, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    grid->addLayout(buttons, 5, 0, 1, 2);

    connect(cmdOK, &QPushButton::clicked, this, guard([this] { cmdOK_Click(); }));
    connect(cmdSysInfo, &QPushButton::clicked, this, guard([this] { cmdSysInfo_Click(); }));
}

// The texts are set here, when the window loads, not in the constructor, so the port row shows the
// port setting at load time.
void FrmAbout::Form_Load() {
    setWindowTitle(QStringLiteral("About ") + programTitle());
    lblTitle->setText(programTitle());
    lblVersion->setText(versionText());
    lblDescription->setText(descriptionText());
    lblDisclaimer->setText(disclaimerText());
    lblPort->setText(portBackendText());
}

void FrmAbout::cmdOK_Click() { unloadForm(); }
void FrmAbout::cmdSysInfo_Click() { StartSysInfo(); }
