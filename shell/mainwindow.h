#pragma once
#include "machine/mainwindowlink.h"
#include "platform/pacedlabel.h"
#include <QMainWindow>
#include <memory>

class AsxToolbar;
class ChildActivation;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;

// The main window: the client area of every child window, the menus, the
// tool bar and the status bar. It lives from start-up to shut-down.
class MainWindow : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // Help settings of the common dialog, made at load.
    struct HelpSettings {
        QString HelpFile;
        QString HelpKey;
        int HelpCommand = 0;
    };
    static constexpr int HelpKeywordSearch = 0x101;

    // Start-up of the main window; every failing step is skipped.
    void MDIForm_Load();

    // MainWindowLink
    void setPanelText(int panel, const QString& text) override;
    QString panelText(int panel) const override;
    void setToolbarVisible(bool visible) override;
    void setHomeControlEnabled(bool enabled) override;
    QSize clientSize() const override;
    void adoptChild(QWidget* form) override;
    bool isSetHomeChecked() const override;
    void setSetHomeChecked(bool checked) override;

    // A menu item or separator by its name (nullptr when there is none).
    QAction* menuItem(const QString& name) const;
    // A menu of the menu bar by its name.
    QMenu* menu(const QString& name) const;

    // The child window that is active (or was last, while the program is in
    // the background).
    QWidget* activeChild() const;

    // Unloads every loaded window in the collection's order, then the main
    // window. Never cancelled.
    void unloadProgram();
    bool isUnloading() const { return unloading_; }

    QMdiArea* mdiArea = nullptr;
    AsxToolbar* asxToolbar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // A step loop writes them at every step; the screen shows them at its
    // own pace, without a relayout.
    PacedLabel* PositionPanel = nullptr;
    PacedLabel* ProgressPanel = nullptr;
    PacedLabel* InfoPanel = nullptr;
    HelpSettings CommonDialog1;

    // Menu handlers.
    void OpenMainMenu_Click();
    void LoadCutFile_Click();
    void SaveCutFile_Click();
    void PrintForm_Click();
    void exit_Click();
    void SetHome_Click();
    void ReturnHome_Click();
    void SetWayPoint1_Click();
    void MoveWayPoint1_Click();
    void DisplayWayPoint1_Click();
    void SetWayPoint2_Click();
    void MoveWayPoint2_Click();
    void DisplayWayPoint2_Click();
    void ViewStatusBar_Click();
    void ViewToolbar_Click();
    void OpenNotes_Click();
    void CuttingScript_Click();
    void OpenHelp_Click();
    void OpenWebsite_Click();
    void OpenSupport_Click();
    void OpenMonitor_Click();
    void ViewPort_Click();
    void OpenAbout_Click();
    void asxToolbar1_ButtonClick(int index);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    PacedLabel* panel(int number) const;
    QSize openingSize() const;
    static QSize neededSize(const QWidget* form);
    // A child whose controls were shown or hidden: its frame fitted again.
    void childLayoutChanged(QWidget* form, QMdiSubWindow* sub);

    std::unique_ptr<ChildActivation> activation_;
    bool unloading_ = false;
};

// The one main window; created and loaded at first use.
MainWindow* mainWindow();
bool mainWindowLoaded();
// The main window if one exists, even while it is being unloaded; never
// creates one.
MainWindow* existingMainWindow();
// The help document in the program folder.
QString helpFileName();
