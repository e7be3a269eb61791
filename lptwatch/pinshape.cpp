/*
 * Paints one connector pin as a black-outlined disc and signals presses on it. Both setters
 * repaint only when the drawn state changes, so a refresh loop may set the same colour each time.
 */
#include "lptwatch/pinshape.h"
#include "lptwatch/colordrop.h"
#include <QPainter>

PinShape::PinShape(const QString& name, int left, int top, int size, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setGeometry(left, top, size, size);
}

void PinShape::setBrushColor(uint32_t color) {
    // An unknown pin repaints even when given its old colour, because the hatch has to go.
    if (color == color_ && !unknown_)
        return;
    color_ = color;
    unknown_ = false;
    update();
}

void PinShape::showUnknown() {
    if (unknown_)
        return;
    unknown_ = true;
    update();
}

void PinShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    const QRectF disc(0.5, 0.5, width() - 1.0, height() - 1.0);
    painter.setBrush(unknown_ ? QColor(Qt::white) : ColorFromBgr(color_));
    painter.drawEllipse(disc);
    if (unknown_) {
        painter.setBrush(QBrush(Qt::black, Qt::DiagCrossPattern));
        painter.drawEllipse(disc);
    }
}

void PinShape::mousePressEvent(QMouseEvent*) { emit mouseDown(this); }
