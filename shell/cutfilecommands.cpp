#include "shell/cutfilecommands.h"

// Filled in with the cut-file set commands.
void LoadCutFile() {}
void SaveCutFile() {}
