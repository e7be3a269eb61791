#pragma once

struct WayPoints;

// waypoint.txt in the program folder: eight 32-bit floats, X1, Y1, X2, Y2
// of WayPoint1 then of WayPoint2.
void readWayPointFile();    // raises the record reader's errors
// The whole file, replaced in one step, from the given waypoints: a caller
// writes what it is about to store and stores it only once it is written.
void writeWayPointFile(const WayPoints& w);
