#pragma once
#include "machine/formbase.h"

// The second window of the troubleshooter: a top-level window of its own
// that the operator never reaches through a menu and that drives nothing.
// It exists so that the form name answers like every other window's.
class Form20 : public FormBase {
    Q_OBJECT
public:
    Form20();
};

Form20* form20();
bool form20Loaded();
