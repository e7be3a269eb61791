#pragma once
#include "cutgen/datprofile.h"

// True when the two tower profiles have the same number of points. When they
// differ, no cut file or drawing can pair them point by point: the operator
// is told so ("DAT File Error") and the answer is false.
bool samePointCount(const DatProfile& left, const DatProfile& right);
