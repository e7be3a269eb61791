/*
 * Draws a wing planform as a four-sided polygon from the root (x 3) to the tip (x 25), with
 * leading and trailing edge heights picked per style. For example, Tapered runs the leading edge
 * from y 10 to 14 and the trailing edge from 28 to 24, so the chord shrinks from 18 pixels at the
 * root to 10 at the tip.
 */
#include "shapes/wingsetupicons.h"
#include <QFont>
#include <QPainter>
#include <QPolygonF>

QPixmap wingPlanformPicture(WingPlanform planform) {
    // Root chord at x = 3, tip chord at x = 25; y grows toward the trailing edge.
    double leRoot = 10, leTip = 10, teRoot = 27, teTip = 27;
    switch (planform) {
    case WingPlanform::Swept: leRoot = 10; leTip = 17; teRoot = 21; teTip = 28; break;
    case WingPlanform::Tapered: leRoot = 10; leTip = 14; teRoot = 28; teTip = 24; break;
    case WingPlanform::TrailingEdgeTaper: leRoot = 10; leTip = 10; teRoot = 28; teTip = 20; break;
    case WingPlanform::LeadingEdgeTaper: leRoot = 10; leTip = 18; teRoot = 28; teTip = 28; break;
    }
    QPixmap picture(30, 30);
    picture.fill(QColor(192, 192, 192));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0, 0, 128));
    p.setBrush(QColor(0, 0, 255));
    p.drawPolygon(QPolygonF({QPointF(3, leRoot), QPointF(25, leTip), QPointF(25, teTip), QPointF(3, teRoot)}));
    QFont font = p.font();
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    // The label sits in the top 9 pixels of the right half (x 16 to 30), right aligned.
    p.drawText(QRectF(16, 0, 14, 9), Qt::AlignRight | Qt::AlignTop, QStringLiteral("LE"));
    return picture;
}
