#pragma once
#include <QList>
#include <QString>
#include <cstdint>

// The picker's list items are "Cut Step " followed by the segment number;
// the number is read back from the tenth character on.
QString delayItemText(int32_t segment);
int32_t delayItemNumber(const QString& itemText);

// Makes DelayPointList anew from the picked segments in pick order:
// DelayPoints entries 0 .. count, entry 0 unused and 0.
void storeDelayPoints(const QList<int32_t>& segments);
// Leaves DelayPointList without any entry: the next generation writes no
// delay records.
void clearDelayPoints();
