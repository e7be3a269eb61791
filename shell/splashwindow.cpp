/*
 * Builds the start-up window from the shared about block, keeping each of its widgets in a public
 * field. Its texts are written at load, and the system-information button calls StartSysInfo,
 * which shows a message itself when the tool cannot start.
 */
#include "shell/splashwindow.h"
#include "shell/sysinfo.h"
#include <QPushButton>

namespace { FormSlot<SplashWindow> slot; }

SplashWindow* splashWindow() { return slot.get(); }
bool splashWindowLoaded() { return slot.isLoaded(); }

// The about window's block without its "OK": the start-up window hides
// itself.
SplashWindow::SplashWindow() : FormBase(Kind::TopLevel) {
    setObjectName(QStringLiteral("splashform"));
    block_ = buildAboutBlock(this);
    picIcon = block_.picIcon;
    lblTitle = block_.lblTitle;
    lblVersion = block_.lblVersion;
    lblDescription = block_.lblDescription;
    lblDisclaimer = block_.lblDisclaimer;
    cmdSysInfo = block_.cmdSysInfo;
    connect(cmdSysInfo, &QPushButton::clicked, this, guard([this] { cmdSysInfo_Click(); }));
}

void SplashWindow::Form_Load() { fillAboutBlock(this, block_); }

void SplashWindow::cmdSysInfo_Click() { StartSysInfo(); }
