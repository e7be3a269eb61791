#pragma once
#include <QString>

class QPushButton;
class QWidget;

// A push button under the object name the window's code and its tests know
// it by.
QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption);
