#pragma once

// waypoint.txt in the program folder: eight 32-bit floats, X1, Y1, X2, Y2
// of WayPoint1 then of WayPoint2.
void readWayPointFile();    // raises the record reader's errors
void writeWayPointFile();   // the whole file, replaced in one step
