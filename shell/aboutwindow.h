#pragma once
#include "machine/formbase.h"
#include "shell/aboutblock.h"

class QLabel;
class QPushButton;

// "About": program title, version, maker, disclaimer, the port in use, the
// priority the step loops run at and the system-information button.
class AboutWindow : public FormBase {
    Q_OBJECT
public:
    AboutWindow();
    void Form_Load() override;

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QLabel* lblPort = nullptr;
    QLabel* lblPriority = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

    void cmdOK_Click();
    void cmdSysInfo_Click();

private:
    AboutBlock block_;
};

AboutWindow* aboutWindow();
bool aboutWindowLoaded();

// Which port backend answers at the machine's port, so an operator is never
// fooled by a simulated port.
QString portBackendText();

// The priority the step loops run at, as measured, so an operator whose
// steps stall under load sees whether the system lets them have the processor.
QString stepPriorityText();
