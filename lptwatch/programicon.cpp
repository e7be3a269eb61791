/*
 * Paints the icon on a transparent 64-pixel square: a trapezoid shell, then a row of 13 pins above
 * a row of 12.
 */
#include "lptwatch/programicon.h"
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QIcon lptwatchIcon() {
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The D-shaped shell, wider at the top row of 13 pins.
    QPainterPath shell;
    shell.moveTo(3, 18);
    shell.lineTo(61, 18);
    shell.lineTo(55, 46);
    shell.lineTo(9, 46);
    shell.closeSubpath();
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(190, 190, 200));
    p.drawPath(shell);
    p.setPen(Qt::NoPen);
    for (int pin = 0; pin < 13; ++pin) {
        // Pins 2 to 9 carry the data register.
        p.setBrush(pin >= 1 && pin <= 8 ? QColor(230, 40, 30) : QColor(40, 40, 40));
        p.drawEllipse(QPointF(8.5 + pin * 3.9, 26), 1.6, 1.6);
    }
    p.setBrush(QColor(40, 40, 40));
    // The shorter row starts 2 pixels further right, about half the 3.9-pixel spacing, so its pins
    // fall between those above.
    for (int pin = 0; pin < 12; ++pin) p.drawEllipse(QPointF(10.5 + pin * 3.9, 37), 1.6, 1.6);
    return QIcon(picture);
}
