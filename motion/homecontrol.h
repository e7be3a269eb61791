#pragma once

// The Home Control menu commands of the main window.
void SetHome();
void ReturnHome();
void SetWayPoint1();
void SetWayPoint2();
void MoveWayPoint1();
void MoveWayPoint2();
void DisplayWayPoint1();
void DisplayWayPoint2();
// Reads waypoint.txt into WayPoint1 and WayPoint2; errors are ignored (a
// missing file leaves both at zero, a short one fills what it holds).
void ReadWayPointsIgnoringErrors();
