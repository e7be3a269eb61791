/*
 * Desktop implementation of the LptPlatform services and the switch that lets another
 * implementation replace them; runGuarded sends its messages through whichever platform is
 * installed.
 */
#include "lptwatch/lptplatform.h"
#include "platform/linebreaks.h"
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QMessageBox>
#include <QUrl>
#include <exception>

void LptPlatform::beep() { QApplication::beep(); }

void LptPlatform::message(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Information, caption, withLineBreaks(text), QMessageBox::Ok);
    box.exec();
}

bool LptPlatform::openTarget(const QString& target) {
    const QString trimmed = target.trimmed();
    // Text without a scheme, such as a bare host name or a file path, is given one; an invalid
    // result returns false without asking the desktop.
    QUrl url = QUrl::fromUserInput(trimmed);
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}

void LptPlatform::showModal(QDialog* dialog) { dialog->exec(); }

namespace {
LptPlatform* installed = nullptr;
}

LptPlatform& lptPlatform() {
    // The desktop platform lives for the whole program; a replacement is only pointed to, not
    // owned, so it must outlive its use.
    static LptPlatform desktop;
    return installed ? *installed : desktop;
}

void setLptPlatform(LptPlatform* replacement) { installed = replacement; }

void runGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        // Both catch branches report through lptPlatform(), so an installed test platform receives
        // the text instead of a message box appearing.
        lptPlatform().message(QString::fromLocal8Bit(error.what()), QStringLiteral("LptWatch"));
    } catch (...) {
        lptPlatform().message(QStringLiteral("Unexpected error."), QStringLiteral("LptWatch"));
    }
}

QString StartupProblemText(const QString& reason) {
    // An empty reason gives "Unable to open a parallel port."; a reason "x" gives "Unable to open
    // a parallel port: x.".
    QString text = reason.isEmpty() ? QStringLiteral("Unable to open a parallel port.")
                                    : QStringLiteral("Unable to open a parallel port: %1.").arg(reason);
    // A reason that offers the simulated port already is not told it twice.
    if (reason.contains(QLatin1String("backend=virtual")))
        return text;
    return text + QStringLiteral(" To watch a simulated port instead, set backend=virtual in zeph.conf "
                                 "beside lptwatch, or ZEPH_BACKEND=virtual in the environment "
                                 "(ZEPH_BACKEND overrides zeph.conf).");
}
