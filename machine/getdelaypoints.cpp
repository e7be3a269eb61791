#include "machine/getdelaypoints.h"
#include "machine/errorreport.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "machine/textrecords.h"
#include "platform/programfolder.h"
#include "platform/runtimeerror.h"
#include <algorithm>

namespace {

QString countFilePath() { return programFile(QStringLiteral("cut_cnt.ct2")); }

void countDelayMarkers(DelayPointList& list) {
    RecordReader in(countFilePath());
    while (!in.atEnd())
        if (in.readLong() == 0) ++list.DelayPointCount;
}

void fillDelayPoints(DelayPointList& list) {
    RecordReader in(countFilePath());
    int32_t segment = 0;
    size_t j = 1;
    while (!in.atEnd()) {
        if (in.readLong() == 0) {
            // Only a file changed between the two passes holds more markers.
            if (j >= list.DelayPoints.size()) raiseError(Err::SubscriptOutOfRange);
            list.DelayPoints[j++] = segment;
        } else {
            ++segment;
        }
    }
}

} // namespace

QString activeDelayPointsText(int32_t count) {
    return QString::number(count) + QStringLiteral(" Delay Points are currently active");
}

void GetDelayPoints() {
    DelayPointList& list = ms().Delays;
    try {
        list.DelayPointCount = 0;
        countDelayMarkers(list);
        list.DelayPoints.assign(static_cast<size_t>(list.DelayPointCount) + 1, 0);
        fillDelayPoints(list);
        setStatusPanel(MainWindowLink::InfoPanel, activeDelayPointsText(list.DelayPointCount));
    } catch (const RuntimeError& e) {
        // The count stays what was counted, but never more than the entries
        // the list holds, so no reader of the list runs past its end.
        const int32_t entries =
            list.DelayPoints.empty() ? 0 : static_cast<int32_t>(list.DelayPoints.size() - 1);
        list.DelayPointCount = std::min(list.DelayPointCount, entries);
        ErrorReport(e, QStringLiteral("Module 0, GDP"));
    }
}
