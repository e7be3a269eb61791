/*
 * Supplies the texts and picture that describe the program. The title comes from the dialogs
 * layer, the two version strings are built from the ProgramInfo numbers, and the picture is drawn
 * in code, so no image file is needed.
 */
#include "shell/programinfo.h"
#include "platform/dialogs.h"
#include <QPainter>

QString programTitle() { return Dialogs::programTitle(); }

QString versionText() {
    return QStringLiteral("Version %1.%2.%3")
        .arg(ProgramInfo::Major)
        .arg(ProgramInfo::Minor)
        .arg(ProgramInfo::Revision);
}

// Minor is zero-padded to two digits and Revision to four, both in base 10, so every part keeps a
// fixed width.
QString fileVersionText() {
    return QStringLiteral("%1.%2.%3")
        .arg(ProgramInfo::Major)
        .arg(ProgramInfo::Minor, 2, 10, QLatin1Char('0'))
        .arg(ProgramInfo::Revision, 4, 10, QLatin1Char('0'));
}

QString descriptionText() {
    return QStringLiteral(
        "Four-axis hot-wire foam cutter control.\n"
        "Cordane, the makers of wirebench. Support: see \"Cordane Online Support\" "
        "in the Help menu; the addresses are kept in wirebench-links.ini in the program folder.");
}

QString disclaimerText() {
    return QStringLiteral(
        "Warning: a hot wire can start a fire and a moving machine can injure. Never leave the "
        "machine unattended while the wire is hot. The maker takes no responsibility for "
        "improper use of this program or of the machine, or for any damage that results.");
}

// Drawn on a white 64-pixel square: two thick grey uprights at x 10 and x 54, a thin red line
// between them rising from y 30 to y 24, and a filled rounded block below it.
QPixmap programPicture() {
    QPixmap picture(64, 64);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 4));
    p.drawLine(10, 8, 10, 58);
    p.drawLine(54, 8, 54, 58);
    p.setPen(QPen(QColor(220, 60, 20), 2));
    p.drawLine(10, 30, 54, 24);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(250, 230, 150));
    p.drawRoundedRect(16, 34, 32, 16, 6, 6);
    return picture;
}

QIcon programIcon() { return QIcon(programPicture()); }
