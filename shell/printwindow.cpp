#include "shell/printwindow.h"
#include "platform/dialogs.h"
#include "platform/waitcursor.h"
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

namespace {
// The window at its size on the screen, made smaller only where it would not
// fit the page.
QRectF targetRect(const QPixmap& image, const QPrinter& printer, double screenDpi) {
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double toPrinter = printer.resolution() / screenDpi;
    double width = image.width() / image.devicePixelRatio() * toPrinter;
    double height = image.height() / image.devicePixelRatio() * toPrinter;
    const double fit = std::min({1.0, page.width() / width, page.height() / height});
    return {0, 0, width * fit, height * fit};
}
}

QString noActiveWindowText() { return QStringLiteral("There is no open window to print."); }
QString printerNotStartedText() { return QStringLiteral("The printer could not be started; nothing was printed."); }

void printWindowImage(QWidget* window) {
    if (!window) {
        dialogs().message(noActiveWindowText(), {}, Dialogs::Icon::Information);
        return;
    }
    QPrinter printer(QPrinter::ScreenResolution);
    // The dialog starts on the desktop's default printer; the operator's
    // choice is not made the new default, which Qt's printer dialog cannot do.
    if (!dialogs().choosePrinter(&printer, QStringLiteral("Print"))) return;
    bool printed = false;
    {
        WaitCursor hourglass;
        const QPixmap image = window->grab();
        QPainter painter;
        if (painter.begin(&printer)) {
            painter.drawPixmap(targetRect(image, printer, window->logicalDpiX()), image, image.rect());
            printed = painter.end();
        }
    }
    if (!printed) dialogs().message(printerNotStartedText(), {}, Dialogs::Icon::Warning);
}
