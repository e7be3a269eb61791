/*
 * Declares the waypoint editor: four boxes for X1, Y1, X2 and Y2, toolbar buttons 1 to 3 that run
 * Select, Reset and Done, and free functions that return the editor held in its form slot and
 * whether it is loaded.
 */
#pragma once
#include "machine/formbase.h"

class AsxToolbar;
class QLabel;
class QLineEdit;

// The waypoint editor: edits the waypoint whose edit flag is set.
class WaypointEditor : public FormBase {
    Q_OBJECT
public:
    WaypointEditor();
    void Form_Activate() override;

    void Select();
    void Reset();
    void Done();
    void asxToolbar1_ButtonClick(int index);

    AsxToolbar* asxToolbar1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
};

WaypointEditor* waypointEditor();
bool waypointEditorLoaded();
