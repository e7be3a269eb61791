#pragma once
#include "machine/formbase.h"
#include "shell/aboutblock.h"

class QLabel;
class QPushButton;

// The start-up window: the program's title, version and maker. It shows,
// hides itself and shows the main window; it stays loaded, hidden, until
// shut-down.
class SplashWindow : public FormBase {
    Q_OBJECT
public:
    SplashWindow();
    void Form_Load() override;

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdSysInfo = nullptr;

    void cmdSysInfo_Click();

private:
    AboutBlock block_;
};

SplashWindow* splashWindow();
bool splashWindowLoaded();
