#pragma once
#include <QString>

class QLineEdit;

// The two-decimal display of a calculated length: rounded to two decimals
// (half away from zero), plain decimal text without trailing zeros, with a
// leading zero below one and a minus sign for negatives ("20.7", "1" for
// 0.995, "-0.25"). A value beyond the fixed-point range, or no number at all,
// raises run-time error 6 (Overflow), so the caller can leave its box as it
// was.
QString RoundForDisplay(double value);

// Shows RoundForDisplay of a result in its box; a value it cannot show
// leaves the box as it was.
void showRounded(QLineEdit* box, double value);
