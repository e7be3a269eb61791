#include "shell/mainwindow.h"
#include "machine/setupwindow.h"
#include "machine/formbase.h"
#include "machine/machinestate.h"
#include "machine/stepoutput.h"
#include "motion/homecontrol.h"
#include "platform/asxtoolbar.h"
#include "platform/pacedlabel.h"
#include "platform/programfolder.h"
#include "shell/childactivation.h"
#include "shell/childframes.h"
#include "shell/cutfilecommands.h"
#include "shell/mainmenu.h"
#include "shell/helpviewer.h"
#include "shell/portmonitor.h"
#include "shell/printwindow.h"
#include "shell/programinfo.h"
#include "shell/weblinks.h"
#include "shell/windowlist.h"
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <exception>

namespace {
QPointer<MainWindow> instance;

using Handler = void (MainWindow::*)();
struct MenuItem {
    const char* name;
    const char* caption;   // "-" is a separator
    Handler handler;
};
struct Menu {
    const char* name;
    const char* caption;
    std::initializer_list<MenuItem> items;
};

const Menu menus[] = {
    {"file", "File",
     {{"OpenMainMenu", "Open Main Menu", &MainWindow::OpenMainMenu_Click},
      {"file1", "-", nullptr},
      {"LoadCutFile", "Load a Cut File", &MainWindow::LoadCutFile_Click},
      {"break84", "-", nullptr},
      {"SaveCutFile", "Save a Cut File", &MainWindow::SaveCutFile_Click},
      {"break85", "-", nullptr},
      {"PrintForm", "Print", &MainWindow::PrintForm_Click},
      {"break86", "-", nullptr},
      {"exit", "Exit", &MainWindow::exit_Click}}},
    {"HomeControl", "Home Control",
     {{"SetHome", "Set Home Position", &MainWindow::SetHome_Click},
      {"ReturnHome", "Return to Home Position", &MainWindow::ReturnHome_Click},
      {"breakhome1", "-", nullptr},
      {"SetWayPoint1", "Set WayPoint #1", &MainWindow::SetWayPoint1_Click},
      {"MoveWayPoint1", "Move to WayPoint #1", &MainWindow::MoveWayPoint1_Click},
      {"DisplayWayPoint1", "Display WayPoint #1", &MainWindow::DisplayWayPoint1_Click},
      {"breakhome2", "-", nullptr},
      {"SetWayPoint2", "Set WayPoint #2", &MainWindow::SetWayPoint2_Click},
      {"MoveWayPoint2", "Move to WayPoint #2", &MainWindow::MoveWayPoint2_Click},
      {"DisplayWayPoint2", "Display WayPoint #2", &MainWindow::DisplayWayPoint2_Click}}},
    {"ViewMenu", "View",
     {{"ViewStatusBar", "View Status Bar", &MainWindow::ViewStatusBar_Click},
      {"ViewToolbar", "View Toolbar", &MainWindow::ViewToolbar_Click}}},
    {"ViewNotes", "Notes", {{"OpenNotes", "Open Note Pad", &MainWindow::OpenNotes_Click}}},
    {"mnuScripts", "Scripts",
     {{"CuttingScript", "Build/Run Cutting Script", &MainWindow::CuttingScript_Click}}},
    {"help", "Help",
     {{"OpenHelp", "Open Help", &MainWindow::OpenHelp_Click},
      {"OpenWebsite", "Cordane Website", &MainWindow::OpenWebsite_Click},
      {"OpenSupport", "Cordane Online Support", &MainWindow::OpenSupport_Click},
      {"help1", "-", nullptr},
      {"OpenMonitor", "Parallel Port Output Explained", &MainWindow::OpenMonitor_Click},
      {"ViewPort", "View Parallel Port Activity", &MainWindow::ViewPort_Click},
      {"break24", "-", nullptr},
      {"OpenAbout", "About", &MainWindow::OpenAbout_Click}}},
};

// A step of the main window's load that fails is skipped and the next one
// runs: a missing or short waypoint file must never stop the program.
void skipErrors(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}
}

MainWindow* mainWindow() {
    if (!instance) {
        instance = new MainWindow;
        instance->MDIForm_Load();
    }
    return instance;
}

bool mainWindowLoaded() { return instance && !instance->isUnloading(); }

MainWindow* existingMainWindow() { return instance.data(); }

// The Windows help format has no viewer here: the help is an HTML document
// that the program's own help window shows with a keyword search.
QString helpFileName() { return QStringLiteral("cordane-help.html"); }

MainWindow::MainWindow() {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(programTitle());
    resize(openingSize());
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    // A child larger than the client area, or placed partly beyond it, is
    // scrolled to rather than cut off.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    // The tool bar and status bar are shown and hidden through the View
    // menu only, so its check marks always tell the truth.
    setContextMenuPolicy(Qt::NoContextMenu);
    buildMenus();
    buildToolbar();
    buildStatusBar();
    activation_ = std::make_unique<ChildActivation>(mdiArea);
    connect(mdiArea, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow* sub) { activation_->subWindowActivated(sub); });
    setMainWindowLink(this);
}

QSize MainWindow::openingSize() const {
    // Room for the widest child at its place (the wing setup, a tenth of the
    // client width in) and most of the tallest, within the screen less its
    // window decorations; what still does not fit is scrolled to.
    const QSize wanted(1180, 900);
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shownOn) return wanted;
    return wanted.boundedTo(shownOn->availableGeometry().size() - QSize(16, 48));
}

MainWindow::~MainWindow() {
    disconnect(mdiArea, nullptr, this, nullptr);
    if (&mainWindowLink() == static_cast<MainWindowLink*>(this)) setMainWindowLink(nullptr);
}

void MainWindow::buildMenus() {
    for (const Menu& m : menus) {
        QMenu* bar = menuBar()->addMenu(QString::fromLatin1(m.caption));
        bar->setObjectName(QString::fromLatin1(m.name));
        bar->menuAction()->setObjectName(QString::fromLatin1(m.name));
        for (const MenuItem& item : m.items) {
            QAction* action = nullptr;
            if (qstrcmp(item.caption, "-") == 0) {
                action = bar->addSeparator();
            } else {
                action = bar->addAction(QString::fromLatin1(item.caption));
                const Handler handler = item.handler;
                connect(action, &QAction::triggered, this,
                        [this, handler] { runGuarded([this, handler] { (this->*handler)(); }); });
            }
            action->setObjectName(QString::fromLatin1(item.name));
        }
    }
    for (const char* name : {"ViewStatusBar", "ViewToolbar"}) {
        QAction* view = menuItem(QString::fromLatin1(name));
        view->setCheckable(true);
        view->setChecked(true);
    }
    menuItem(QStringLiteral("SetHome"))->setCheckable(true);
}

void MainWindow::buildToolbar() {
    asxToolbar1 = new AsxToolbar(this);
    asxToolbar1->setObjectName(QStringLiteral("asxToolbar1"));
    asxToolbar1->addButton(QStringLiteral("Load Cut File"), QStringLiteral("LoadCutFile"),
                           QStringLiteral("Load a Cut File"));
    asxToolbar1->addSeparator();
    asxToolbar1->addButton(QStringLiteral("Save Cut File"), QStringLiteral("save"), QStringLiteral("save"));
    asxToolbar1->addSeparator();
    asxToolbar1->addButton(QStringLiteral("Print Active Screen"), QStringLiteral("print"),
                           QStringLiteral("Print Active Form"));
    asxToolbar1->addSeparator();
    addToolBar(Qt::TopToolBarArea, asxToolbar1);
    connect(asxToolbar1, &AsxToolbar::ButtonClick, this,
            [this](int index) { runGuarded([this, index] { asxToolbar1_ButtonClick(index); }); });
}

void MainWindow::buildStatusBar() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    auto addPanel = [this](const char* name, int stretch) {
        auto* label = new PacedLabel(QString(), StatusBar1);
        label->setObjectName(QString::fromLatin1(name));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        StatusBar1->addWidget(label, stretch);
        return label;
    };
    PositionPanel = addPanel("PositionPanel", 3);
    ProgressPanel = addPanel("ProgressPanel", 1);
    InfoPanel = addPanel("InfoPanel", 2);
    setStatusBar(StatusBar1);
}

void MainWindow::MDIForm_Load() {
    skipErrors([this] {
        CommonDialog1.HelpFile = programFile(helpFileName());
        CommonDialog1.HelpKey = QString();
        CommonDialog1.HelpCommand = HelpKeywordSearch;
    });
    skipErrors([] {
        ms().Motion.HomeIsSet = false;
        ms().Way.WayPoint1BeingEdited = false;
        ms().Way.WayPoint2BeingEdited = false;
    });
    skipErrors([] { ReadWayPointsIgnoringErrors(); });
    // Loaded hidden, so the machine settings are read and its controls stay
    // readable by every window.
    skipErrors([] { setupWindow()->hideForm(); });
    skipErrors([] { mainMenu()->showForm(); });
    skipErrors([] { UpdatePosition(); });
}

PacedLabel* MainWindow::panel(int number) const {
    switch (number) {
    case MainWindowLink::PositionPanel: return this->PositionPanel;
    case MainWindowLink::ProgressPanel: return this->ProgressPanel;
    case MainWindowLink::InfoPanel: return this->InfoPanel;
    default: return nullptr;
    }
}

void MainWindow::setPanelText(int number, const QString& text) {
    if (PacedLabel* p = panel(number)) p->setText(text);
}

QString MainWindow::panelText(int number) const {
    const PacedLabel* p = panel(number);
    return p ? p->text() : QString();
}

void MainWindow::setToolbarVisible(bool visible) { asxToolbar1->setVisible(visible); }

void MainWindow::setHomeControlEnabled(bool enabled) {
    menu(QStringLiteral("HomeControl"))->menuAction()->setEnabled(enabled);
}

QSize MainWindow::clientSize() const { return mdiArea->viewport()->size(); }

void MainWindow::adoptChild(QWidget* form) {
    if (!form) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()); sub && sub->mdiArea() == mdiArea)
        return;
    QMdiSubWindow* sub = mdiArea->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The frame is sized around what the window needs; left to itself it
    // would shrink a window laid out by hand to its title bar.
    fitChildFrame(sub, neededSize(form));
    form->installEventFilter(this);
}

QSize MainWindow::neededSize(const QWidget* form) {
    // A window laid out by hand has given itself a size; a window with a
    // layout asks for one.
    const QSize own = form->testAttribute(Qt::WA_Resized) ? form->size() : form->sizeHint();
    return own.expandedTo(form->minimumSizeHint());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* form = qobject_cast<QWidget*>(watched);
    auto* sub = form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
    if (sub && sub->mdiArea() == mdiArea) {
        switch (event->type()) {
        case QEvent::LayoutRequest: childLayoutChanged(form, sub); break;
        case QEvent::Show: rememberScrollPosition(sub); break;
        // A hidden window keeps no scroll range, and the area goes back
        // to where the operator had it before the window came.
        case QEvent::Hide: returnScrollPosition(mdiArea, sub); break;
        default: break;
        }
    }
    if (activation_) activation_->formEvent(watched, event);
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::childLayoutChanged(QWidget* form, QMdiSubWindow* sub) {
    // Controls shown or hidden while the window is open (a frame of another
    // style) refit a window that has the size the program gave it, larger
    // or smaller; a window the operator resized keeps that size unless it
    // is now too small for its controls.
    if (!form->layout()) return;
    const QSize needed = form->minimumSizeHint();
    const QSize before = sub->size();
    if (hasFittedSize(sub))
        fitChildFrame(sub, form->sizeHint().expandedTo(needed));
    else if (form->width() < needed.width() || form->height() < needed.height())
        fitChildFrame(sub, form->size().expandedTo(form->sizeHint()));
    if (sub->size() != before && sub->isVisible()) keepInsideClientArea(sub);
}

bool MainWindow::isSetHomeChecked() const { return menuItem(QStringLiteral("SetHome"))->isChecked(); }

void MainWindow::setSetHomeChecked(bool checked) { menuItem(QStringLiteral("SetHome"))->setChecked(checked); }

QAction* MainWindow::menuItem(const QString& name) const {
    for (QMenu* m : menuBar()->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->objectName() == name) return a;
    return nullptr;
}

QMenu* MainWindow::menu(const QString& name) const { return menuBar()->findChild<QMenu*>(name); }

QWidget* MainWindow::activeChild() const {
    QMdiSubWindow* sub = mdiArea->currentSubWindow();
    return sub && sub->isVisible() ? sub->widget() : nullptr;
}

void MainWindow::unloadProgram() {
    if (unloading_) return;
    // A window's unload may load another (reading a control of a closed
    // window loads it again); those are unloaded too, so every window's own
    // unload work runs before the program ends.
    for (int pass = 0; pass < 3 && !loadedForms().isEmpty(); ++pass) unloadAllForms();
    unloading_ = true;
    hide();
    // Not under a loop that is still unwinding from the exit it let run.
    deleteWhenHandlersReturn(this);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    runGuarded([this] { unloadProgram(); });
    event->accept();
}

void MainWindow::OpenMainMenu_Click() { openWindow(QStringLiteral("Form5")); }
void MainWindow::LoadCutFile_Click() { LoadCutFile(); }
void MainWindow::SaveCutFile_Click() { SaveCutFile(); }
void MainWindow::PrintForm_Click() { printWindowImage(activeChild()); }
void MainWindow::exit_Click() { unloadProgram(); }

void MainWindow::SetHome_Click() {
    // The check mark shows whether a Home Position is set, which only the
    // command decides: undo the toggle of the click itself.
    QAction* item = menuItem(QStringLiteral("SetHome"));
    item->setChecked(!item->isChecked());
    SetHome();
}

void MainWindow::ReturnHome_Click() { ReturnHome(); }
void MainWindow::SetWayPoint1_Click() { SetWayPoint1(); }
void MainWindow::MoveWayPoint1_Click() { MoveWayPoint1(); }
void MainWindow::DisplayWayPoint1_Click() { DisplayWayPoint1(); }
void MainWindow::SetWayPoint2_Click() { SetWayPoint2(); }
void MainWindow::MoveWayPoint2_Click() { MoveWayPoint2(); }
void MainWindow::DisplayWayPoint2_Click() { DisplayWayPoint2(); }

void MainWindow::ViewStatusBar_Click() {
    const bool visible = !StatusBar1->isHidden();
    menuItem(QStringLiteral("ViewStatusBar"))->setChecked(!visible);
    StatusBar1->setVisible(!visible);
}

void MainWindow::ViewToolbar_Click() {
    const bool visible = !asxToolbar1->isHidden();
    menuItem(QStringLiteral("ViewToolbar"))->setChecked(!visible);
    asxToolbar1->setVisible(!visible);
}

void MainWindow::OpenNotes_Click() { openWindow(QStringLiteral("Form19")); }
void MainWindow::CuttingScript_Click() { openWindow(QStringLiteral("script")); }
void MainWindow::OpenHelp_Click() { showHelp(CommonDialog1.HelpFile, CommonDialog1.HelpKey); }
void MainWindow::OpenWebsite_Click() { openWebsite(); }
void MainWindow::OpenSupport_Click() { openSupportPage(); }
void MainWindow::OpenMonitor_Click() { openWindow(QStringLiteral("ppMonitor")); }
void MainWindow::ViewPort_Click() { startPortMonitor(); }
void MainWindow::OpenAbout_Click() { openWindow(QStringLiteral("frmAbout")); }

void MainWindow::asxToolbar1_ButtonClick(int index) {
    switch (index) {
    case 1: LoadCutFile(); break;
    case 3: SaveCutFile(); break;
    case 5: printWindowImage(activeChild()); break;
    default: break;   // the separators
    }
}
