#pragma once
#include <QString>

class QDialog;

// The few services of the desktop that lptwatch uses, behind one seam so
// tests count beeps, read messages and never block in a modal loop.
class LptPlatform {
public:
    virtual ~LptPlatform() = default;
    // One simple system beep.
    virtual void beep();
    // Message box with an OK button and the information icon, no owner.
    virtual void message(const QString& text, const QString& caption);
    // Opens a web page, mail address or file with the desktop's handler.
    virtual bool openTarget(const QString& target);
    // Shows the dialog modally and returns when it is closed.
    virtual void showModal(QDialog* dialog);
};

LptPlatform& lptPlatform();
void setLptPlatform(LptPlatform* replacement);   // nullptr restores the desktop

#include <functional>
// Runs an event handler so that no exception crosses the event loop: an
// unexpected error is shown as a message and the program goes on.
void runGuarded(const std::function<void()>& handler);

// The start-up message when no port can be opened: the reason and remedy,
// and how to choose the simulated port instead (zeph.conf or ZEPH_BACKEND,
// which overrides the file).
QString StartupProblemText(const QString& reason);
