#pragma once
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Controls under the object names the window's code and its tests know them
// by.
QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption);
QLabel* namedLabel(QWidget* parent, const char* name, const QString& caption);
QLineEdit* namedTextBox(QWidget* parent, const char* name, const QString& text);
