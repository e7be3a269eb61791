#include "motion/waypointfile.h"
#include "machine/machinestate.h"
#include "machine/textrecords.h"
#include "platform/programfolder.h"

namespace {
QString wayPointPath() { return programFile(QStringLiteral("waypoint.txt")); }

// File order X1, Y1, X2, Y2.
std::array<float*, 4> fileOrder(AxisPosition& p) { return {&p.X1, &p.Y1, &p.X2, &p.Y2}; }
std::array<float, 4> fileOrder(const AxisPosition& p) { return {p.X1, p.Y1, p.X2, p.Y2}; }
}

void readWayPointFile() {
    RecordReader in(wayPointPath());
    WayPoints& w = ms().Way;
    // Each field is stored as soon as it is read, so a short file fills
    // what it holds.
    for (AxisPosition* p : {&w.WayPoint1, &w.WayPoint2})
        for (float* v : fileOrder(*p)) *v = in.readSingle();
}

void writeWayPointFile(const WayPoints& w) {
    QList<RecordField> record;
    for (const AxisPosition* p : {&w.WayPoint1, &w.WayPoint2})
        for (float v : fileOrder(*p)) record << RecordField::single(v);
    writeRecordFile(wayPointPath(), {record});
}
