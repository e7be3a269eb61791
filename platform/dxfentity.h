#pragma once
#include <QPointF>
#include <QString>
#include <deque>

// One entity of a drawing. The members carry the names the windows set:
// a LINE runs from (X0, Y0) to (x1, y1) in drawing units; Color is an
// AutoCAD colour number (7 = the drawing's foreground).
struct DxfEntity {
    QString EntityType = QStringLiteral("LINE");
    double X0 = 0;
    double Y0 = 0;
    double x1 = 0;
    double y1 = 0;
    QString LayerName = QStringLiteral("0");
    int Color = 7;

    bool isLine() const;
};

// The entities in the order they were added, numbered from 1. Item of a
// number outside 1..Count raises run-time error 9.
class DxfEntityCollection {
public:
    int Count() const { return int(items_.size()); }
    DxfEntity& Item(int k);
    const DxfEntity& Item(int k) const;

    DxfEntity& append(const DxfEntity& e);
    void clear() { items_.clear(); }

    // The number of the line nearest to `p` within `tolerance` drawing
    // units, 0 when none is that close. Of two equally near, the first.
    int nearestLine(const QPointF& p, double tolerance) const;

private:
    std::deque<DxfEntity> items_;   // references stay valid as entities are added
};

// Shortest distance from `p` to the segment a-b (a point when a == b).
double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b);
