#pragma once
#include <QPixmap>

// The planforms the wing setup window's calculator buttons show.
enum class WingPlanform {
    Swept,              // both edges slanted in parallel
    Tapered,            // taper on both edges
    TrailingEdgeTaper,  // straight leading edge
    LeadingEdgeTaper,   // straight trailing edge
};

// A 30 by 30 picture: the blue planform on grey, leading edge along the top
// (marked "LE" at the upper right), root at the left.
QPixmap wingPlanformPicture(WingPlanform planform);
