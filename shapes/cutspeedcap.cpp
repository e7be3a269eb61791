#include "shapes/cutspeedcap.h"
#include "machine/machinestate.h"
#include "machine/numbertext.h"
#include "machine/vbconv.h"
#include <QLineEdit>

void CutSpeedCap(QLineEdit* box) {
    // Half the slider's top speed is the fastest a cut can step reliably.
    const double cap = ms().Values.SpeedSliderMax / 2.0;
    if (Val(box->text()) > cap) box->setText(doubleText(cap));
}
