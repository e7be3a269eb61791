#pragma once
#include "motion/planmove.h"
#include "motion/steploopwindow.h"

class AsxToolbar;
class JogKeyPad;
class QLabel;
class QPushButton;
class SpeedSlider;

// The design the three move windows share: replay the planned move at
// MoveSpeed, stop it, change its speed while it runs.
class MoveWindow : public StepLoopWindow {
    Q_OBJECT
public:
    struct Texts {
        const char* formName;
        const char* caption;
        const char* buttonCaption;
        const char* startText;
        const char* endText;
    };
    explicit MoveWindow(const Texts& texts);

    // The message of a start without a plan made for this window.
    static QString noPlanText(const QString& command);
    // The message of a start once the machine has moved since the plan.
    static QString movedSincePlanText(const QString& command);
    // The message of a start once `change` has happened since the plan
    // (`target` names what the move goes to); empty for None, as nothing
    // has changed to be told.
    static QString changedSincePlanText(PlanChange change, const QString& command, const QString& target);

    void Command1_Click();   // ExecuteMovePlan
    void Command5_Click();   // Stop
    void asxToolbar1_ButtonClick(int index);
    void Picture1_KeyDown(int keyCode);
    void Picture1_GotFocus();
    void Picture1_LostFocus();
    void Form_Activate() override;

    QPushButton* Command1 = nullptr;
    JogKeyPad* Picture1 = nullptr;
    QPushButton* Command5 = nullptr;
    AsxToolbar* asxToolbar1 = nullptr;
    SpeedSlider* Slider1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

protected:
    void loopEnded() override;

private:
    void ExecuteMovePlan();
    Texts texts_;
};

class ReturnHomeWindow : public MoveWindow { public: ReturnHomeWindow(); };
class WayPoint1MoveWindow : public MoveWindow { public: WayPoint1MoveWindow(); };
class WayPoint2MoveWindow : public MoveWindow { public: WayPoint2MoveWindow(); };

ReturnHomeWindow* returnHomeWindow();
WayPoint1MoveWindow* wayPoint1MoveWindow();
WayPoint2MoveWindow* wayPoint2MoveWindow();
bool returnHomeWindowLoaded();
bool wayPoint1MoveWindowLoaded();
bool wayPoint2MoveWindowLoaded();
