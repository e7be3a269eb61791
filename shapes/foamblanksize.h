#pragma once

class QLineEdit;

// The foam blank a shape needs, shown rounded to two decimals in its depth
// and width boxes: with the machine's depth and width allowances added when
// the machine setup window asks for oversize foam, bare when it does not;
// its greyed state leaves both boxes as they were. A size too large to show
// leaves its box as it was. Used by the calculators and by the foam setup
// window's shape without taper, so a blank comes out the same either way.
void showFoamBlankSize(QLineEdit* depthBox, QLineEdit* widthBox, double depth, double width);
