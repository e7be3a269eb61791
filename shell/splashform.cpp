#include "shell/splashform.h"
#include "shell/programinfo.h"
#include "shell/sysinfo.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
FormSlot<Splashform> slot;

QLabel* namedLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}
}

Splashform* splashform() { return slot.get(); }
bool splashformLoaded() { return slot.isLoaded(); }

Splashform::Splashform() : FormBase(Kind::TopLevel) {
    setObjectName(QStringLiteral("splashform"));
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
    lblDisclaimer = namedLabel(this, "lblDisclaimer");
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));

    grid->addWidget(picIcon, 0, 0, 3, 1);
    grid->addWidget(lblTitle, 0, 1);
    grid->addWidget(lblVersion, 1, 1);
    grid->addWidget(lblDescription, 2, 1);
    grid->addWidget(lblDisclaimer, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSysInfo);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(cmdSysInfo, &QPushButton::clicked, this, guard([this] { cmdSysInfo_Click(); }));
}

void Splashform::Form_Load() {
    setWindowTitle(QStringLiteral("About ") + programTitle());
    lblVersion->setText(versionText());
    lblTitle->setText(programTitle());
    lblDescription->setText(descriptionText());
    lblDisclaimer->setText(disclaimerText());
}

void Splashform::cmdSysInfo_Click() { StartSysInfo(); }
