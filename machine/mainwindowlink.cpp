/*
 * Sends every status-panel and main-window request through one current link. Until
 * setMainWindowLink installs a window, that link is a file-local recorder that keeps panel texts
 * and flags in memory and reports a fixed 1024x768 client area.
 */
#include "machine/mainwindowlink.h"
#include <QHash>
#include <QWidget>

namespace {
// Until the main window exists the panels are kept here, so the routines
// that write them never depend on a window being open.
class RecorderLink : public MainWindowLink {
public:
    // Panel texts keyed by panel number; a panel never written reads back as an empty QString.
    QHash<int, QString> panels;
    bool toolbarVisible = true;
    bool homeEnabled = true;
    bool homeChecked = false;
    void setPanelText(int panel, const QString& text) override { panels[panel] = text; }
    QString panelText(int panel) const override { return panels.value(panel); }
    void setToolbarVisible(bool visible) override { toolbarVisible = visible; }
    void setHomeControlEnabled(bool enabled) override { homeEnabled = enabled; }
    QSize clientSize() const override { return {1024, 768}; }
    void adoptChild(QWidget*) override {}
    bool isSetHomeChecked() const override { return homeChecked; }
    void setSetHomeChecked(bool checked) override { homeChecked = checked; }
};
RecorderLink recorder;
MainWindowLink* current = &recorder;
}

MainWindowLink& mainWindowLink() { return *current; }

void setMainWindowLink(MainWindowLink* link) {
    // Only a null link resets the recorder to fresh defaults, so texts it recorded earlier are
    // dropped when it becomes current again.
    if (!link) recorder = RecorderLink{};
    current = link ? link : &recorder;
}

// Both shorthands act on whichever link is current at the time of the call.
void setStatusPanel(int panel, const QString& text) { current->setPanelText(panel, text); }
QString statusPanel(int panel) { return current->panelText(panel); }
