#pragma once

// The main window's Load a Cut File and Save a Cut File commands.
void LoadCutFile();
void SaveCutFile();
