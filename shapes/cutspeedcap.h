#pragma once

class QLineEdit;

// Keeps a typed cut speed within what the step timing can do: when the
// box's leading number is above SpeedSliderMax / 2 (in./minute), the box
// shows that cap instead. Smaller or equal values and text without a
// number stay as typed.
void CutSpeedCap(QLineEdit* box);
