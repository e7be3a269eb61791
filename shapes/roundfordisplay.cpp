#include "shapes/roundfordisplay.h"
#include "machine/numbertext.h"
#include "platform/runtimeerror.h"
#include <QLineEdit>
#include <cmath>

namespace {
// The largest magnitude a fixed-point value of four decimals can hold.
constexpr double displayLimit = 922337203685477.5807;
}

QString RoundForDisplay(double value) {
    if (!std::isfinite(value) || std::fabs(value) > displayLimit) raiseError(Err::Overflow);
    return twoDecimalText(value);
}

void showRounded(QLineEdit* box, double value) {
    try {
        box->setText(RoundForDisplay(value));
    } catch (const RuntimeError&) {
        // Too large to show: the box keeps its text.
    }
}
