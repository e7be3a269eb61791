/*
 * Stores entities in a collection numbered from 1, whose Item raises SubscriptOutOfRange outside 1
 * to Count. It also finds the LINE entity nearest a point by measuring the point's distance to
 * each line's segment.
 */
#include "platform/dxfentity.h"
#include "platform/runtimeerror.h"
#include <algorithm>
#include <cmath>

bool DxfEntity::isLine() const {
    return EntityType.compare(QLatin1String("LINE"), Qt::CaseInsensitive) == 0;
}

DxfEntity& DxfEntityCollection::Item(int k) {
    if (k < 1 || k > Count()) raiseError(Err::SubscriptOutOfRange);
    return items_[std::size_t(k - 1)];
}

const DxfEntity& DxfEntityCollection::Item(int k) const {
    if (k < 1 || k > Count()) raiseError(Err::SubscriptOutOfRange);
    return items_[std::size_t(k - 1)];
}

DxfEntity& DxfEntityCollection::append(const DxfEntity& e) {
    items_.push_back(e);
    return items_.back();
}

// Returns the number of the nearest LINE within the tolerance, or 0 when there is none. A first
// line exactly at the tolerance is accepted; after that only a strictly shorter distance replaces
// it, so a tie keeps the earlier entity.
int DxfEntityCollection::nearestLine(const QPointF& p, double tolerance) const {
    int best = 0;
    double bestDistance = tolerance;
    for (int k = 1; k <= Count(); ++k) {
        const DxfEntity& e = items_[std::size_t(k - 1)];
        if (!e.isLine()) continue;
        const double d = distanceToSegment(p, QPointF(e.X0, e.Y0), QPointF(e.x1, e.y1));
        if (d < bestDistance || (best == 0 && d <= bestDistance)) {
            best = k;
            bestDistance = d;
        }
    }
    return best;
}

double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0;
    // The point is projected onto the segment and the result is clamped to 0 to 1. With a=(0,0),
    // b=(2,0) and p=(3,1), the projection is 1.5, clamped to 1, so the distance is 1, measured
    // from (2,0). A zero-length segment keeps t at 0 and measures to a.
    if (lengthSquared > 0)
        t = std::clamp(((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(p.x() - (a.x() + t * dx), p.y() - (a.y() + t * dy));
}
