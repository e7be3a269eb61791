#pragma once
#include "platform/dialogs.h"
#include <QString>

// The file dialog of a cut-file set, with its title: Cut Files (.ct1) in the
// program folder, where the working set lives. Load a Cut File, Save a Cut
// File and the generators' save after a run all show it.
Dialogs::FileRequest cutFileRequest(const QString& title);

// Why a Cut File is never saved under a .ct2 or .ct3 name (namesACompanion):
// the refusal's first sentence, which each command follows with what the
// operator does next.
QString companionSaveRefusal();
