#pragma once
#include "cutgen/datprofile.h"
#include "machine/formbase.h"
#include <QPointF>
#include <QString>
#include <cstdint>
#include <vector>

class AsxToolbar;
class DXFReader;
class QAction;
class QGroupBox;
class QListWidget;
class QMenu;
class LoadingProgress;
class QScrollBar;

// "Add Delay Points": the operator picks, on a drawing of one tower
// profile, the segments after which the cut dwells. Done hands the picks
// over to DelayPointList; the list itself stays while the window is loaded,
// shared by both generators.
class DelayPointPicker : public FormBase {
    Q_OBJECT
public:
    DelayPointPicker();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    QGroupBox* Frame1 = nullptr;        // "Delay Points"
    QListWidget* List1 = nullptr;
    QGroupBox* Frame2 = nullptr;        // which profile is shown
    DXFReader* DXFReader1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QGroupBox* Frame3 = nullptr;        // "Loading Drawing"
    LoadingProgress* ProgressBar1 = nullptr;
    AsxToolbar* asxToolbar1 = nullptr;

    QMenu* OpenPopMenu = nullptr;       // "Tools"
    QAction* SelectDelayPoint = nullptr;
    QAction* ZoomWindow = nullptr;
    QAction* ZoomLimits = nullptr;
    QAction* ZoomPrevious = nullptr;
    QAction* ZoomIn = nullptr;
    QAction* ZoomOut = nullptr;
    QAction* CancelOperation = nullptr;
    QMenu* ManageList = nullptr;        // "Manage List"
    QAction* ClearDelayPoints = nullptr;
    QAction* DeleteSelected = nullptr;

    // Picking state.
    bool FirstCornerPending = false;
    bool SecondCornerPending = false;
    bool SelectPending = false;
    QPointF FirstCorner;
    int LastScrollValue = 0;
    // The shown profile as its file gives it; point k is ProfileX[k - 1].
    std::vector<double> ProfileX;
    std::vector<double> ProfileY;

    // 1 Open Left Profile, 2 Open Right Profile, 4 Tools, 5 Manage List, 7 Done.
    void asxToolbar1_ButtonClick(int index);
    void ShowLeftProfile();
    void ShowRightProfile();
    void DrawPickedMarkers();
    void Done();

    void SelectDelayPoint_Click();
    void ZoomWindow_Click();
    void ZoomLimits_Click();
    void ZoomPrevious_Click();
    void ZoomIn_Click();
    void ZoomOut_Click();
    void CancelOperation_Click();
    void ClearDelayPoints_Click();
    void DeleteSelected_Click();

    void DXFReader1_DxfMouseDown(int Button, int Shift, float X, float Y);
    void DXFReader1_DxfMouseMove(int Button, int Shift, float X, float Y);
    void DXFReader1_DxfMouseUp(int Button, int Shift, float X, float Y);
    void List1_MouseDown(int Button);
    void VScroll1_Change(int value);
    void Form_KeyDown(int KeyCode, int Shift);

    // The picked segment numbers in list order.
    QList<int32_t> pickedSegments() const;
    // True while a profile is being drawn.
    bool isLoadingProfile() const { return loading_ > 0; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpDrawing();
    void layOutControls();
    void showProfile(const QString& path, const QString& towerName, const QString& caption,
                     const QString& routineTag);
    bool drawProfileLines(unsigned serial);
    void addDelayPoint(int32_t entity);
    void drawMarker(int32_t entity, uint32_t colour);
    bool entityExists(int32_t entity) const;
    void showActiveCount();
    void popUp(QMenu* menu, QWidget* below = nullptr);

    unsigned loadSerial_ = 0;   // a newer load ends an older one still drawing
    int loading_ = 0;
};

// The one instance, created at first use.
DelayPointPicker* delayPointPicker();
bool delayPointPickerLoaded();
