#pragma once
#include "cutgen/datprofile.h"
#include "cutrun/hotwire.h"
#include "motion/steploopwindow.h"
#include "platform/pacedlabel.h"
#include <QPointer>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

class AsxToolbar;
class CutSpeedSlider;
class DXFReader;
class QGroupBox;
class QLabel;
class QLineEdit;
class LoadingProgress;
class QScrollBar;

// The design the two cut-progress windows share: the left and right profile
// views of the working cut-file set with their delay markers, the cut run
// with lead-in, replay, dwells and lead-out, its stop, pause and live speed,
// and the hot-wire button.
class CutWindow : public StepLoopWindow {
    Q_OBJECT
public:
    struct Design {
        const char* formName;
        const char* caption;
        const char* runTag;          // error report of a cut run
        const char* activationTag;   // error report of an activation
        const char* beginTip;
        const char* stopTip;
        const char* hotWireTip;
        const char* pauseTip;
        // Names of the delay-unit, delay-caption and percent-caption labels.
        const char* delayUnitName;
        const char* delayCaptionName;
        const char* percentCaptionName;
        // Where the activation lets the pending events run once.
        enum class EventPass { BeforeTimerCall, AfterDatInfo };
        // The window reads datinfo.ct3 as the wing record with its washout
        // fields, keeps them and shears a side whose washout flag is "1" by
        // its washout angle; a record without them gets the washout message
        // and the window hides. Otherwise only paths and chords are read,
        // and a record short of those is reported.
        bool washoutRecord;
        // A failing step of an activation, once datinfo.ct3 is read, is
        // skipped and the activation goes on; otherwise it is reported and
        // the activation ends. A file that cannot be opened ends it either way.
        bool skipsFailingSteps;
        EventPass eventPass;
        float limitMinX, limitMinY, limitMaxX, limitMaxY;
        float viewX1, viewY1, viewX2, viewY2;
    };

    // True while a cut runs in either cut-progress window.
    static bool anyCutRunning();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    // Every close, also at the program's exit: a running cut is told to stop.
    void Form_QueryUnload();
    // Switches the hot wire off, whatever the caption says.
    void Form_Unload() override;

    // 1 Begin Cut, 2 Stop, 3 hot wire, 4 Pause Cut; any other does nothing.
    void asxToolbar1_ButtonClick(int index);
    void BeginCut();
    void StopCut();
    void PauseCut();
    void ToggleHotWire();
    void Text1_Change();
    void Slider1_KeyDown(int keyCode, int shift);
    void VScroll1_Change();
    void VScroll2_Change();
    void DrawDelayMarkers();

    // Window data, kept from one activation to the next. Point k of a side
    // (numbered from 1) is ProfilePoints[k - 1].
    std::vector<ProfilePoint> LeftProfilePoints;
    std::vector<ProfilePoint> RightProfilePoints;
    float LeftProfileScale = 1.0f;
    float RightProfileScale = 1.0f;
    QString LeftWashout, RightWashout, LeftWashoutAngle, RightWashoutAngle;

    AsxToolbar* asxToolbar1 = nullptr;
    CutSpeedSlider* Slider1 = nullptr;
    QLabel* Label8 = nullptr;   // Cutting Speed Adjustment
    QLabel* Label9 = nullptr;   // Cut Speed in./minute
    QLabel* Label4 = nullptr;   // the speed
    QLineEdit* Text1 = nullptr; // the dwell at a delay point, ms
    PacedLabel* Label5 = nullptr;   // percent read-out, written as the run goes
    QLabel* Label2 = nullptr;   // %
    QGroupBox* Frame1 = nullptr;
    DXFReader* DXFReader1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    DXFReader* DXFReader2 = nullptr;
    QScrollBar* VScroll2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    LoadingProgress* ProgressBar1 = nullptr;

    const Design& design() const { return design_; }

protected:
    explicit CutWindow(const Design& design);
    // The labels whose names differ between the two windows.
    QLabel* delayUnitLabel = nullptr;
    QLabel* delayCaptionLabel = nullptr;
    QLabel* percentCaptionLabel = nullptr;

    // The close box during a cut: the cut is told to stop and the wire goes
    // off at once; the window unloads when the cut has let go of it.
    void closeEvent(QCloseEvent* event) override;
    // The views redrawn and Begin Cut enabled again; a hide asked for
    // during the cut is carried out.
    void loopEnded() override;

private:
    void buildControls();
    void setUpView(DXFReader* view);
    void layOut();
    void panTogether(int moved);
    void rebuildViews();
    // Reads datinfo.ct3; false when the activation is to end.
    bool readDatInfoFile();
    // Reads, counts, shears and draws the two sides; false when it ends.
    bool loadProfiles();
    void drawSide(DXFReader* view, const std::vector<ProfilePoint>& points, float scale, int base);
    // Runs one step of an activation under the design's error policy
    // (`skipsFailingSteps`); false when the activation is to end.
    bool activationStep(const std::function<void()>& step);
    // The wire off on the setup window's line, and on the line this window
    // last switched on when that is another one (the setup changed, or was
    // read afresh from its file at the program's exit); then the button
    // shows "Hot Wire OFF". A failed write is raised, after both writes
    // were tried, and leaves the caption as it was.
    void switchWireOff();
    // The same for a close or a hide, which go on whatever happens: a
    // failed write is reported at once.
    void switchWireOffReportingFailure();
    // A hidden window's hot-wire button is out of the operator's reach: a
    // wire the button shows ON goes off, a failure reported at once.
    void takeWireOutOfReach();
    // Shows the wire as the port holds it where the port can tell.
    void showWireAsItIs();
    // The window is to go out of the operator's reach (datinfo.ct3 lost its
    // washout fields): the wire goes off and the window hides, but never
    // under its own cut, which is stopped first and hides it when it ends.
    void hideOutOfReach();
    static QString washoutMissingText();

    Design design_;
    bool queryUnloadDone_ = false;
    bool hideAfterCut_ = false;
    bool rebuilding_ = false;
    // Another window was activated during an activation's own event
    // passes (the main window's first activation arrives in them): the
    // activation ran on to its end, so the one that follows has nothing
    // new to read and must not report its failures a second time.
    bool deactivatedWhileRebuilding_ = false;
    bool panning_ = false;
    double lastScroll_[2] = {0, 0};
    std::optional<HotWireLine> lineSwitchedOn_;
};

// The red of the cut trace and the delay markers (an OLE colour).
inline constexpr uint32_t kCutTraceColour = 255;
