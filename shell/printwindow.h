#pragma once
#include <QString>

class QWidget;

// Prints the image of a window on the printer the operator picks. No window
// gets noActiveWindowText(); cancelling the printer dialog prints nothing and
// says nothing.
void printWindowImage(QWidget* window);
QString noActiveWindowText();
QString printerNotStartedText();
