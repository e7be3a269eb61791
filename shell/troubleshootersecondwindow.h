#pragma once
#include "machine/formbase.h"

// The second window of the troubleshooter: a top-level window of its own
// that the operator never reaches through a menu and that drives nothing.
// It exists so that the form name answers like every other window's.
class TroubleshooterSecondWindow : public FormBase {
    Q_OBJECT
public:
    TroubleshooterSecondWindow();
};

TroubleshooterSecondWindow* troubleshooterSecondWindow();
bool troubleshooterSecondWindowLoaded();
