#include "platform/dxfreader.h"
#include "platform/shiftstate.h"
#include "platform/dxfcolor.h"
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

QPen cosmeticPen(const QColor& colour, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(colour, 0, style);   // width 0: one pixel at any zoom
    pen.setCosmetic(true);
    return pen;
}

int vbButtons(Qt::MouseButtons buttons) {
    int b = 0;
    if (buttons & Qt::LeftButton) b |= 1;
    if (buttons & Qt::RightButton) b |= 2;
    if (buttons & Qt::MiddleButton) b |= 4;
    return b;
}

bool nearlyEqual(double a, double b) {
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

}  // namespace

DXFReader::DXFReader(QWidget* parent) : QGraphicsView(parent), scene_(new QGraphicsScene(this)) {
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex);   // a few transients, replaced often
    setScene(scene_);
    // The window is ours to place: no scroll bars, no scrolling of its own.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setAlignment(Qt::AlignCenter);
    setRenderHint(QPainter::Antialiasing);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    viewport()->setMouseTracking(true);   // moves report with no button held
    applyView();
}

// ---- the drawing ----------------------------------------------------------

void DXFReader::DxfClear() {
    entities_.clear();
    clearTransients();
    viewport()->update();
}

DxfEntity& DXFReader::DxfAddEntity() {
    DxfEntity e;
    e.LayerName = currentLayer_;
    e.Color = currentColor_;
    DxfEntity& added = entities_.append(e);
    viewport()->update();
    return added;
}

void DXFReader::DxfRefresh() {
    clearTransients();
    viewport()->update();
}

void DXFReader::drawBackground(QPainter* painter, const QRectF& rect) {
    const QColor back = background();
    painter->fillRect(rect, back);
    if (showAxes_) {
        painter->setPen(cosmeticPen(oleColor(axesColor_, palette())));
        if (rect.top() <= 0 && rect.bottom() >= 0)
            painter->drawLine(QPointF(rect.left(), 0), QPointF(rect.right(), 0));
        if (rect.left() <= 0 && rect.right() >= 0)
            painter->drawLine(QPointF(0, rect.top()), QPointF(0, rect.bottom()));
    }
    for (int k = 1; k <= entities_.Count(); ++k) {
        const DxfEntity& e = entities_.Item(k);
        if (!e.isLine()) continue;
        painter->setPen(cosmeticPen(aciColor(e.Color, back)));
        painter->drawLine(QPointF(e.X0, e.Y0), QPointF(e.x1, e.y1));
    }
}

QColor DXFReader::background() const { return oleColor(OleWindowBackground, palette()); }

// ---- the window shown -----------------------------------------------------

void DXFReader::DxfZoomLimits() {
    if (view_.zoomTo(limitMinX_, limitMinY_, limitMaxX_, limitMaxY_)) viewChanged();
}

void DXFReader::DxfZoomPrevious() {
    if (view_.previous()) viewChanged();
}

void DXFReader::DxfSetView(float x1, float y1, float x2, float y2) {
    if (view_.zoomTo(x1, y1, x2, y2)) viewChanged();
}

void DXFReader::DxfZoomWindow(float x1, float y1, float x2, float y2) {
    if (view_.zoomTo(x1, y1, x2, y2)) viewChanged();
}

void DXFReader::DxfZoomIn() {
    view_.zoomBy(1.0 + zoomPercent_ / 100.0);
    viewChanged();
}

void DXFReader::DxfZoomOut() {
    view_.zoomBy(1.0 / (1.0 + zoomPercent_ / 100.0));
    viewChanged();
}

void DXFReader::DxfPan(float x1, float y1, float x2, float y2) {
    if (view_.pan(double(x2) - double(x1), double(y2) - double(y1))) viewChanged();
}

void DXFReader::setZoomInOutPercent(int percent) { zoomPercent_ = std::clamp(percent, 1, 1000); }

void DXFReader::setShowAxes(bool show) {
    showAxes_ = show;
    viewport()->update();
}

void DXFReader::setAxesColor(uint32_t ole) {
    axesColor_ = ole;
    viewport()->update();
}

void DXFReader::viewChanged() {
    clearTransients();
    applyView();
    viewport()->update();
}

// The widget shows exactly the visible rectangle as its whole scene, at a
// y-up scale, so the view itself never scrolls and never needs to.
void DXFReader::applyView() {
    const QSizeF size = viewport()->size();
    const double s = view_.window().scaleFor(size);
    setTransform(QTransform::fromScale(s, -s));
    setSceneRect(view_.window().visibleIn(size));
}

void DXFReader::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    applyView();
}

QRectF DXFReader::visibleRect() const { return view_.window().visibleIn(viewport()->size()); }

double DXFReader::pixelsPerUnit() const { return view_.window().scaleFor(viewport()->size()); }

QPointF DXFReader::toDrawing(const QPointF& widgetPos) const {
    return viewportTransform().inverted().map(widgetPos);
}

// ---- transient graphics ---------------------------------------------------

void DXFReader::clearTransients() {
    for (QGraphicsItem* item : transients_) {
        scene_->removeItem(item);
        delete item;
    }
    transients_.clear();
    rubberBand_ = nullptr;
}

void DXFReader::addTransient(QGraphicsItem* item) {
    scene_->addItem(item);
    transients_.append(item);
}

// Drawing in the background colour is how the windows take a mark away:
// the marks of the same shape go, and the lines beneath them stay whole.
bool DXFReader::eraseMatching(const QGraphicsItem& like) {
    bool erased = false;
    for (int i = int(transients_.size()) - 1; i >= 0; --i) {
        QGraphicsItem* item = transients_[i];
        if (item->type() != like.type() || item == rubberBand_) continue;
        if (auto* l = qgraphicsitem_cast<QGraphicsLineItem*>(item)) {
            const QLineF m = static_cast<const QGraphicsLineItem&>(like).line();
            if (!(nearlyEqual(l->line().x1(), m.x1()) && nearlyEqual(l->line().y1(), m.y1()) &&
                  nearlyEqual(l->line().x2(), m.x2()) && nearlyEqual(l->line().y2(), m.y2())))
                continue;
        } else if (auto* c = qgraphicsitem_cast<QGraphicsEllipseItem*>(item)) {
            const QRectF m = static_cast<const QGraphicsEllipseItem&>(like).rect();
            if (!(nearlyEqual(c->rect().x(), m.x()) && nearlyEqual(c->rect().y(), m.y()) &&
                  nearlyEqual(c->rect().width(), m.width())))
                continue;
        } else {
            continue;
        }
        scene_->removeItem(item);
        delete item;
        transients_.removeAt(i);
        erased = true;
    }
    return erased;
}

void DXFReader::DxfDrawLine(float x1, float y1, float x2, float y2, uint32_t colour) {
    auto* item = new QGraphicsLineItem(x1, y1, x2, y2);
    const QColor c = oleColor(colour, palette());
    if (c == background() && eraseMatching(*item)) {
        delete item;
        return;
    }
    item->setPen(cosmeticPen(c));
    addTransient(item);
}

void DXFReader::DxfDrawCircle(float x, float y, float radius, uint32_t colour) {
    const double r = std::abs(double(radius));
    auto* item = new QGraphicsEllipseItem(x - r, y - r, 2 * r, 2 * r);
    const QColor c = oleColor(colour, palette());
    if (c == background() && eraseMatching(*item)) {
        delete item;
        return;
    }
    item->setPen(cosmeticPen(c));
    item->setBrush(Qt::NoBrush);
    addTransient(item);
}

void DXFReader::DxfRubberBand(float x1, float y1, float x2, float y2) {
    const QRectF band = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    if (!rubberBand_) {
        rubberBand_ = new QGraphicsRectItem;
        rubberBand_->setPen(cosmeticPen(aciColor(7, background()), Qt::DashLine));
        addTransient(rubberBand_);
    }
    rubberBand_->setRect(band);
}

// ---- picking and the pointer ----------------------------------------------

int32_t DXFReader::DxfPickEntity(float x, float y) const {
    return entities_.nearestLine(QPointF(x, y), PickTolerancePixels / pixelsPerUnit());
}

void DXFReader::setDxfCursorMode(int32_t mode) {
    cursorMode_ = mode;
    viewport()->setCursor(mode == 2 ? Qt::CrossCursor : Qt::ArrowCursor);
}

// ---- mouse ----------------------------------------------------------------

void DXFReader::mousePressEvent(QMouseEvent* event) {
    const QPointF p = toDrawing(event->position());
    emit DxfMouseDown(vbButtons(event->button()), shiftState(event->modifiers()), float(p.x()),
                      float(p.y()));
}

void DXFReader::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = toDrawing(event->position());
    emit DxfMouseMove(vbButtons(event->buttons()), shiftState(event->modifiers()), float(p.x()),
                      float(p.y()));
}

void DXFReader::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = toDrawing(event->position());
    emit DxfMouseUp(vbButtons(event->button()), shiftState(event->modifiers()), float(p.x()),
                    float(p.y()));
}

// A second click of a pair is a press like the first.
void DXFReader::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

// The window moves only when the program moves it.
void DXFReader::wheelEvent(QWheelEvent* event) { event->ignore(); }
