#pragma once
#include "platform/dialogs.h"

// The main window's Load a Cut File and Save a Cut File commands. Load copies
// a saved set (NAME.ct1, NAME.ct2, NAME.ct3) over the working set and
// rebuilds the delay-point list; Save copies the working set out under a
// chosen name. Both copy all three files or none, and say so when they
// cannot.
void LoadCutFile();
void SaveCutFile();
