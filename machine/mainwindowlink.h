#pragma once
#include <QString>
#include <QSize>

class QWidget;

// What the windows of every folder need of the main window, without
// including it: its status panels, its tool bar and Home Control menu, its
// client area for child windows and their placement.
class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;
    enum Panel { PositionPanel = 1, ProgressPanel = 2, InfoPanel = 3 };
    virtual void setPanelText(int panel, const QString& text) = 0;
    virtual QString panelText(int panel) const = 0;
    virtual void setToolbarVisible(bool visible) = 0;
    virtual void setHomeControlEnabled(bool enabled) = 0;
    // Client area size in pixels.
    virtual QSize clientSize() const = 0;
    // Puts a window into the client area as a child window (once).
    virtual void adoptChild(QWidget* form) = 0;
    virtual bool isSetHomeChecked() const = 0;
    virtual void setSetHomeChecked(bool checked) = 0;
};

// The main window's link; until the main window exists (and in tests) a
// plain recorder that keeps the panel texts.
MainWindowLink& mainWindowLink();
void setMainWindowLink(MainWindowLink* link);   // nullptr restores the recorder

// Status panel shorthands.
void setStatusPanel(int panel, const QString& text);
QString statusPanel(int panel);
