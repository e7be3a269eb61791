#pragma once

class AsxToolbar;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

// A distance-jog window's toolbar: 1 "Stop", 2 "Done".
AsxToolbar* stopDoneToolbar(QWidget* parent);
// A distance-jog window's travel box, in inches, ".125" until the operator
// types another.
QLineEdit* travelBox(QWidget* parent, const char* name);
// One axis of a distance-jog window: its travel box and its two jog buttons,
// moved into the group.
QGroupBox* axisGroup(QWidget* parent, const char* title, QLineEdit* travel, QPushButton* first,
                     QPushButton* second);
