#pragma once
#include "cutrun/cutwindow.h"

// "Foam Cutter - Cut Progress Information": runs the working cut-file set of
// a foam shape; no washout.
class FoamCutWindow : public CutWindow {
    Q_OBJECT
public:
    FoamCutWindow();
    QLabel* Label13 = nullptr;   // milliseconds
    QLabel* Label12 = nullptr;   // Delay Value
    QLabel* Label10 = nullptr;   // Percent Complete
};

// The one instance; created, and loaded, at first use.
FoamCutWindow* foamCutWindow();
bool foamCutWindowLoaded();
