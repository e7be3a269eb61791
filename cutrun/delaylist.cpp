/*
 * Turns picked segment numbers into list texts and back, and writes them into the machine state's
 * delay list, whose entry 0 stays unused.
 */
#include "cutrun/delaylist.h"
#include "machine/machinestate.h"
#include "machine/vbconv.h"

namespace {
const QString itemPrefix = QStringLiteral("Cut Step ");
}

QString delayItemText(int32_t segment) { return itemPrefix + QString::number(segment); }

// Skips the nine characters of the prefix, so "Cut Step 12" hands "12" to Val.
int32_t delayItemNumber(const QString& itemText) { return CLng(Val(itemText.mid(itemPrefix.size()))); }

void storeDelayPoints(const QList<int32_t>& segments) {
    DelayPointList& list = ms().Delays;
    // For picks {5, 9}, DelayPoints becomes {0, 5, 9} and the count 2.
    list.DelayPoints.assign(size_t(segments.size()) + 1, 0);
    for (qsizetype k = 0; k < segments.size(); ++k) list.DelayPoints[size_t(k) + 1] = segments[k];
    list.DelayPointCount = int32_t(segments.size());
}

void clearDelayPoints() {
    ms().Delays.DelayPoints.clear();
    ms().Delays.DelayPointCount = 0;
}
