/*
 * Holds the table of the 17 pins shown, the rule that turns a read bit into a pin level, and the
 * colour for each level. PinShape keeps one such colour and paints it as a small outlined circle.
 */
#include "shell/troubleshooterpins.h"
#include <QPainter>

const std::array<PinSource, 17>& displayedPins() {
    static const std::array<PinSource, 17> pins{{
        {2, 0, 0, false}, {3, 0, 1, false}, {4, 0, 2, false}, {5, 0, 3, false},
        {6, 0, 4, false}, {7, 0, 5, false}, {8, 0, 6, false}, {9, 0, 7, false},
        {1, 2, 0, true}, {14, 2, 1, true}, {16, 2, 2, false}, {17, 2, 3, true},
        {10, 1, 6, false}, {11, 1, 7, true}, {12, 1, 5, false}, {13, 1, 4, false},
        {15, 1, 3, false},
    }};
    return pins;
}

// Any nonzero value counts as set, and an inverted pin flips it: 4 on an inverted pin gives false,
// zero volts.
bool pinAtFiveVolts(const PinSource& source, int16_t bitValue) {
    return (bitValue != 0) != source.inverted;
}

QColor fiveVoltColour() { return QColor(0xFF, 0x00, 0x00); }
QColor zeroVoltColour() { return QColor(0x00, 0xFF, 0x00); }
QColor unreadPinColour() { return QColor(0xFF, 0xFF, 0xFF); }

PinShape::PinShape(QWidget* parent) : QWidget(parent), fill_(unreadPinColour()) {
    setFixedSize(sizeHint());
}

void PinShape::setFillColor(const QColor& colour) {
    fill_ = colour;
    // repaint draws at once, where update would only queue a paint.
    repaint();
}

void PinShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill_);
    // Inset by one pixel so the one-pixel outline stays inside the widget.
    p.drawEllipse(rect().adjusted(1, 1, -1, -1));
}
