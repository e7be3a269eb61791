#pragma once
#include "cutgen/datprofile.h"
#include <QString>
#include <optional>

// The points of a tower profile for the picker to draw. When the profile
// cannot be shown (no file chosen yet, a missing or unreadable file) the
// operator is told why and nothing comes back, so the picker shows an empty
// drawing instead of a wrong one.
std::optional<DatProfile> loadDelayProfile(const QString& path, const QString& towerName,
                                           const QString& routineTag);

// The message for a tower whose profile file has not been chosen.
QString noProfileChosenText(const QString& towerName);
