#include "motion/homecontrol.h"

// Filled in with the Home Position and waypoint commands.
void SetHome() {}
void ReturnHome() {}
void SetWayPoint1() {}
void SetWayPoint2() {}
void MoveWayPoint1() {}
void MoveWayPoint2() {}
void DisplayWayPoint1() {}
void DisplayWayPoint2() {}
void ReadWayPointsIgnoringErrors() {}
