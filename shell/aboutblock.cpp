/*
 * Builds and fills the block of program picture, texts and System Info button that information
 * windows share. buildAboutBlock creates every widget as a child of the form and lays them out in
 * a grid that becomes the form's layout; only the picture gets content there, so fillAboutBlock
 * must follow to set the caption and texts. Callers add their own buttons to the returned button
 * row.
 */
#include "shell/aboutblock.h"
#include "machine/formbase.h"
#include "shell/programinfo.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

QLabel* aboutLabel(FormBase* form, const char* name) {
    auto* label = new QLabel(form);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

AboutBlock buildAboutBlock(FormBase* form, std::initializer_list<QLabel*> underDescription) {
    AboutBlock block;
    auto* grid = new QGridLayout(form);
    block.picIcon = aboutLabel(form, "picIcon");
    block.picIcon->setPixmap(programPicture());
    block.picIcon->setAlignment(Qt::AlignTop);
    block.lblTitle = aboutLabel(form, "lblTitle");
    QFont big = block.lblTitle->font();
    // The title is drawn bold at one and a half times the label's default point size.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    block.lblTitle->setFont(big);
    block.lblVersion = aboutLabel(form, "lblVersion");
    block.lblDescription = aboutLabel(form, "lblDescription");
    block.lblDisclaimer = aboutLabel(form, "lblDisclaimer");
    block.cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), form);
    block.cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));

    int row = 0;
    grid->addWidget(block.lblTitle, row++, 1);
    grid->addWidget(block.lblVersion, row++, 1);
    grid->addWidget(block.lblDescription, row++, 1);
    for (QLabel* line : underDescription) grid->addWidget(line, row++, 1);
    // The picture fills column 0 from the top through every text row placed so far; with two
    // underDescription lines, row is 5 and it spans rows 0 to 4.
    grid->addWidget(block.picIcon, 0, 0, row, 1);
    // The disclaimer takes the full width below, and the button row goes beneath it, at row 6 in
    // that example.
    grid->addWidget(block.lblDisclaimer, row++, 0, 1, 2);
    block.buttons = new QHBoxLayout;
    block.buttons->addStretch(1);
    block.buttons->addWidget(block.cmdSysInfo);
    grid->addLayout(block.buttons, row, 0, 1, 2);
    return block;
}

void fillAboutBlock(FormBase* form, const AboutBlock& block) {
    form->setWindowTitle(QStringLiteral("About ") + programTitle());
    block.lblVersion->setText(versionText());
    block.lblTitle->setText(programTitle());
    block.lblDescription->setText(descriptionText());
    block.lblDisclaimer->setText(disclaimerText());
}
