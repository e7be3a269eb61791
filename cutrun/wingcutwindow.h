#pragma once
#include "cutrun/cutwindow.h"

// "Wing Cutter - Cut Progress Information": runs the working cut-file set of
// a wing panel, drawing both profiles with their washout.
class WingCutWindow : public CutWindow {
    Q_OBJECT
public:
    WingCutWindow();
    QLabel* Label3 = nullptr;    // milliseconds
    QLabel* Label10 = nullptr;   // Delay Value
    QLabel* Label11 = nullptr;   // Percent Complete
};

// The one instance; created, and loaded, at first use.
WingCutWindow* wingCutWindow();
bool wingCutWindowLoaded();
