#include "lptwatch/pinshape.h"
#include "lptwatch/colordrop.h"
#include <QPainter>

PinShape::PinShape(const QString& name, int left, int top, int size, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setGeometry(left, top, size, size);
}

void PinShape::setBrushColor(uint32_t color) {
    if (color == color_)
        return;
    color_ = color;
    update();
}

void PinShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(ColorFromBgr(color_));
    painter.drawEllipse(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
}

void PinShape::mousePressEvent(QMouseEvent*) { emit mouseDown(this); }
