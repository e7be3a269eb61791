/*
 * Draws the calculators' picture on a fixed-size white widget. paintEvent draws the rails, towers
 * and dashed wire, then the panel and the dimension lines, all placed through toPixels from plan
 * coordinates. Callers set the panel and add dimensions and column boxes; each box is reparented
 * onto this widget and placed by absolute geometry, and each change repaints.
 */
#include "shapes/calcdiagram.h"
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <cmath>

namespace {
constexpr int pictureWidth = 610;
constexpr int pictureHeight = 460;
constexpr int wireX = 340;        // the wire line
// Plan x spans the 230 pixels from the wire line to here, so x 0.5 lands at 455.
constexpr int farX = 570;         // plan x = 1
constexpr int rootRailY = 30;     // plan y = 0 when the root is at the top
constexpr int tipRailY = 430;     // plan y = 1
constexpr int boxWidth = 64;
constexpr int columnLabelWidth = 150;
constexpr int columnRowHeight = 40;
}

CalcDiagram::CalcDiagram(bool rootAtTop, QWidget* parent) : QWidget(parent), rootAtTop_(rootAtTop) {
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(pictureWidth, pictureHeight);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

// With the root at the top, y grows downward: y 0.25 gives 130, and mirrored it gives 330.
QPointF CalcDiagram::toPixels(QPointF plan) const {
    const double x = wireX + plan.x() * (farX - wireX);
    const double y = rootAtTop_ ? rootRailY + plan.y() * (tipRailY - rootRailY)
                                : tipRailY - plan.y() * (tipRailY - rootRailY);
    return {x, y};
}

void CalcDiagram::setPanel(const QPolygonF& outline) {
    panel_ = outline;
    update();
}

void CalcDiagram::addColumnBox(QLineEdit* box, const QString& label) {
    // Row k sits at 12 + 40k pixels, so the third box (k 2) lands at 92.
    const int y = 12 + columnRows_ * columnRowHeight;
    auto* text = new QLabel(label, this);
    text->setObjectName(QStringLiteral("label_") + box->objectName());
    text->setWordWrap(true);
    text->setGeometry(6, y - 4, columnLabelWidth, columnRowHeight - 6);
    // Reparenting makes this widget delete the box along with itself.
    box->setParent(this);
    box->setGeometry(6 + columnLabelWidth + 4, y, boxWidth + 10, box->sizeHint().height());
    ++columnRows_;
}

void CalcDiagram::addDimension(QPointF from, QPointF to, QLineEdit* box) {
    dimensions_.append({from, to});
    if (box) {
        // The box is centred on the line's midpoint, in pixels.
        const QPointF middle = toPixels((from + to) / 2);
        const int h = box->sizeHint().height();
        box->setParent(this);
        box->setGeometry(int(middle.x()) - boxWidth / 2, int(middle.y()) - h / 2, boxWidth, h);
    }
    update();
}

void CalcDiagram::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Rails and towers.
    painter.setPen(QPen(Qt::darkGray, 4));
    // Rails run from 60 pixels left of the wire line to 10 pixels short of the right edge.
    for (int y : {rootRailY, tipRailY}) painter.drawLine(wireX - 60, y, pictureWidth - 10, y);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::darkGray);
    // Towers are 18-pixel squares centred where each rail meets the wire line.
    for (int y : {rootRailY, tipRailY}) painter.drawRect(wireX - 9, y - 9, 18, 18);

    // The wire.
    painter.setPen(QPen(Qt::red, 2, Qt::DashLine));
    painter.drawLine(wireX, rootRailY, wireX, tipRailY);

    // The panel.
    QPolygonF outline;
    for (const QPointF& p : panel_) outline << toPixels(p);
    painter.setPen(QPen(Qt::darkBlue, 1));
    painter.setBrush(QColor(90, 140, 230));
    painter.drawPolygon(outline);

    // Dimension lines with their end ticks.
    painter.setPen(QPen(Qt::black, 1));
    for (const Dimension& d : dimensions_) {
        const QPointF a = toPixels(d.from);
        const QPointF b = toPixels(d.to);
        painter.drawLine(a, b);
        const QPointF along = b - a;
        const double length = std::hypot(along.x(), along.y());
        // A zero-length line has no direction, so it is drawn without ticks, which also avoids
        // dividing by zero.
        if (length == 0) continue;
        // The unit normal is scaled by 5, so each tick is 10 pixels long and square to the line.
        const QPointF across(-along.y() / length * 5, along.x() / length * 5);
        painter.drawLine(a - across, a + across);
        painter.drawLine(b - across, b + across);
    }
}
