#pragma once

class QCheckBox;
class QRadioButton;

// The values of check boxes and option buttons as the settings file and the
// other windows see them.

// 0 unchecked, 1 checked, 2 grayed.
int checkValue(const QCheckBox* box);
// Sets 0, 1 or 2; a grayed box becomes two-state again once it holds 0 or 1,
// so the operator's clicks only ever toggle between checked and unchecked.
void setCheckValue(QCheckBox* box, int value);
// Selecting an option button clears the others of its frame; clearing the
// selected one leaves its frame with none selected, as the design allows.
void setOptionValue(QRadioButton* button, bool selected);
