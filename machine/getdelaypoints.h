#pragma once
#include <QString>
#include <cstdint>

// Rebuilds DelayPointList from the working count file (cut_cnt.ct2 in the
// program folder): every 0 record is a delay point after the segment whose
// count precedes it, numbered by the non-zero records before it. Writes
// "<count> Delay Points are currently active" to the InfoPanel. Any error is
// shown as the error report ("Module 0, GDP") and leaves the InfoPanel as it
// was.
void GetDelayPoints();

// "<count> Delay Points are currently active", the status text that tells
// the operator how many delay points the next generation writes.
QString activeDelayPointsText(int32_t count);
