#pragma once
#include "machine/formbase.h"

class QCheckBox;

// "Machine Setup": the settings window and the only writer of the port and
// machine values.
class Form9 : public FormBase {
    Q_OBJECT
public:
    Form9();
    void Form_Load() override;

    QCheckBox* reverseX1 = nullptr;
    QCheckBox* reverseY1 = nullptr;
    QCheckBox* reverseX2 = nullptr;
    QCheckBox* reverseY2 = nullptr;
};

// The one instance; created (and its settings read) at first use.
Form9* form9();
bool form9Loaded();
