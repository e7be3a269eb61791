#pragma once
#include "machine/formbase.h"
#include "shell/aboutblock.h"

class QLabel;
class QPushButton;

// "About": program title, version, maker, disclaimer, the port in use and
// the system-information button.
class FrmAbout : public FormBase {
    Q_OBJECT
public:
    FrmAbout();
    void Form_Load() override;

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QLabel* lblPort = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

    void cmdOK_Click();
    void cmdSysInfo_Click();

private:
    AboutBlock block_;
};

FrmAbout* frmAbout();
bool frmAboutLoaded();

// Which port backend answers at the machine's port, so an operator is never
// fooled by a simulated port.
QString portBackendText();
