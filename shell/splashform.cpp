/*
 * Places the shared about block in a top-level window and keeps its widgets as public fields. The
 * texts are filled in at load, and the system-information button hands off to StartSysInfo, which
 * reports its own failure.
 */
#include "shell/splashform.h"
#include "shell/sysinfo.h"
#include <QPushButton>

namespace { FormSlot<Splashform> slot; }

Splashform* splashform() { return slot.get(); }
bool splashformLoaded() { return slot.isLoaded(); }

// The about window's block without its "OK": the start-up window hides
// itself.
Splashform::Splashform() : FormBase(Kind::TopLevel) {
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

// The widgets exist from the constructor, but their contents are set only here, at load.
void Splashform::Form_Load() { fillAboutBlock(this, block_); }

void Splashform::cmdSysInfo_Click() { StartSysInfo(); }
