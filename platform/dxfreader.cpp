/*
 * Implements the drawing control as a QGraphicsView whose scene holds no items. drawBackground
 * blits a cached pixmap of the entities, and drawForeground paints the transient lines, circles
 * and rubber band over it. The pixmap gets its entities in two ways: drawPicture redraws it whole
 * when pictureStale_ is set or the size in device pixels differs, and pictureNewEntities adds only
 * the entities numbered above pictured_. Changes collect in changed_ as widget-pixel regions, and
 * paintChanged flushes them when DisplayPace calls it back; zooms and pans instead update the
 * whole viewport at once. applyView turns view_ into a y-up transform and a scene rect, and the
 * mouse handlers map pixels back through that transform before emitting.
 */
#include "platform/dxfreader.h"
#include "platform/dxfcolor.h"
#include "platform/displaypace.h"
#include "platform/shiftstate.h"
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

// For a press or release Qt passes the one button that changed; for a move it passes the set held.
// Left and middle held together give 1 | 4 = 5. Any other button adds nothing, so pressing it
// alone reports 0.
int vbButtons(Qt::MouseButtons buttons) {
    int b = 0;
    if (buttons & Qt::LeftButton) b |= 1;
    if (buttons & Qt::RightButton) b |= 2;
    if (buttons & Qt::MiddleButton) b |= 4;
    return b;
}

// The tolerance is relative to the larger magnitude and never smaller than 1e-9 absolute. So 1000
// and 1000.0000005 are equal (difference 5e-7 ≤ 1e-6), while near zero values must agree to within
// 1e-9.
bool nearlyEqual(double a, double b) {
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

// Smoothed one-pixel lines reach into the pixels beside them.
constexpr int SmoothingPixels = 2;

// A horizontal or vertical line gives a rectangle of zero height or width; pixelsOf's margin still
// gives it pixels.
QRectF drawingBounds(const DxfTransient& t) {
    return t.shape == DxfTransient::Shape::Line ? QRectF(t.line.p1(), t.line.p2()).normalized() : t.rect;
}

}  // namespace

DXFReader::DXFReader(QWidget* parent) : QGraphicsView(parent), scene_(new QGraphicsScene(this)) {
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex);   // a few transients, replaced often
    setScene(scene_);
    // The window is ours to place: no scroll bars, no scrolling of its own.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no anchors QGraphicsView does not shift the view on its own when the transform or the
    // size changes, so applyView alone decides what is shown.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    // Because the scene rect equals the visible rect, centring makes it fill the viewport exactly.
    setAlignment(Qt::AlignCenter);
    setRenderHint(QPainter::Antialiasing);
    // The scene holds no items: every change of the picture asks for its
    // own pixels (changed) and a new window for all of them (viewChanged).
    setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    // drawBackground saves and restores the painter itself around its transform reset.
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    viewport()->setMouseTracking(true);   // moves report with no button held
    // Sets the transform and scene rect before the first paint or mouse event needs them.
    applyView();
}

// ---- the drawing ----------------------------------------------------------

void DXFReader::DxfClear() {
    // pictured_ is not reset here. Until drawPicture sets it again, pictureNewEntities returns
    // nothing because the picture is stale.
    entities_.clear();
    clearTransients();
    pictureStale();
}

// The new entity takes the current layer and colour, and the returned reference stays valid across
// later additions. Nothing goes into changed_ here: its pixels come from pictureNewEntities when
// the pace fires, from the coordinates set by then.
DxfEntity& DXFReader::DxfAddEntity() {
    DxfEntity e;
    e.LayerName = currentLayer_;
    e.Color = currentColor_;
    DxfEntity& added = entities_.append(e);
    // Drawn into the picture at the pace's next paint, when its members
    // are set.
    DisplayPace::request(this, [this] { paintChanged(); });
    return added;
}

void DXFReader::DxfRefresh() {
    clearTransients();
    pictureStale();
}

// The whole viewport goes into changed_, so the redraw reaches the screen at the pace's next
// paint, unlike viewChanged, which updates at once.
void DXFReader::pictureStale() {
    pictureStale_ = true;
    changed(QRegion(viewport()->rect()));
}

void DXFReader::drawPicture() {
    const qreal ratio = viewport()->devicePixelRatioF();
    // The pixmap is sized in device pixels: a 400×300 widget at ratio 2 gets an 800×600 pixmap,
    // which the ratio then draws back at widget size.
    const QSize pixels = viewport()->size() * ratio;
    if (picture_.size() != pixels || picture_.devicePixelRatio() != ratio) {
        picture_ = QPixmap(pixels);
        picture_.setDevicePixelRatio(ratio);
    }
    const QColor back = background();
    picture_.fill(back);
    QPainter painter(&picture_);
    painter.setRenderHints(renderHints());
    // The viewport transform takes drawing units to widget pixels, including the y flip.
    painter.setTransform(viewportTransform());
    const QRectF rect = visibleRect();
    if (showAxes_) {
        painter.setPen(cosmeticPen(oleColor(axesColor_, palette())));
        // An axis is drawn only when zero lies in the visible range; with y visible from 2 to 8
        // the x axis is left out.
        if (rect.top() <= 0 && rect.bottom() >= 0)
            painter.drawLine(QPointF(rect.left(), 0), QPointF(rect.right(), 0));
        if (rect.left() <= 0 && rect.right() >= 0)
            painter.drawLine(QPointF(0, rect.top()), QPointF(0, rect.bottom()));
    }
    for (int k = 1; k <= entities_.Count(); ++k) {
        const DxfEntity& e = entities_.Item(k);
        // Only lines are pictured; entities of any other type are skipped here and in
        // pictureNewEntities.
        if (!e.isLine()) continue;
        painter.setPen(cosmeticPen(aciColor(e.Color, back)));
        painter.drawLine(QPointF(e.X0, e.Y0), QPointF(e.x1, e.y1));
    }
    pictureStale_ = false;
    // Marks every entity up to the present count as pictured, so pictureNewEntities starts after
    // them.
    pictured_ = entities_.Count();
}

QRegion DXFReader::pictureNewEntities() {
    QRegion region;
    // A stale picture is drawn whole at the next paint, which it has asked for.
    if (pictureStale_ || pictured_ >= entities_.Count()) return region;
    const QColor back = background();
    QPainter painter(&picture_);
    painter.setRenderHints(renderHints());
    painter.setTransform(viewportTransform());
    for (int k = pictured_ + 1; k <= entities_.Count(); ++k) {
        const DxfEntity& e = entities_.Item(k);
        if (!e.isLine()) continue;
        painter.setPen(cosmeticPen(aciColor(e.Color, back)));
        const QLineF line(e.X0, e.Y0, e.x1, e.y1);
        painter.drawLine(line);
        // The line's pixels, with the smoothing margin, become part of the region that must reach
        // the screen.
        region += pixelsOf(QRectF(line.p1(), line.p2()).normalized());
    }
    pictured_ = entities_.Count();
    return region;
}

// Maps a drawing-unit rectangle to widget pixels, widened by SmoothingPixels on each side and
// clipped to the equally widened widget. A span mapped to x 50..150 at y 200 becomes the rectangle
// 48..152 by 198..202. When the mapping is not finite (coordinates too large for the scale), the
// whole viewport is returned.
QRect DXFReader::pixelsOf(const QRectF& drawingRect) const {
    const QRectF widget = QRectF(viewport()->rect());
    const QRectF mapped = viewportTransform().mapRect(drawingRect);
    if (!std::isfinite(mapped.left()) || !std::isfinite(mapped.top()) || !std::isfinite(mapped.width()) ||
        !std::isfinite(mapped.height()))
        return viewport()->rect();
    const int m = SmoothingPixels;
    return mapped.adjusted(-m, -m, m, m).intersected(widget.adjusted(-m, -m, m, m)).toAlignedRect();
}

void DXFReader::changed(const QRegion& pixels) {
    // An empty region is dropped, so it never causes a pace request.
    if (pixels.isEmpty()) return;
    changed_ += pixels;
    DisplayPace::request(this, [this] { paintChanged(); });
}

void DXFReader::paintChanged() {
    // changed_ is taken and emptied before update, so regions added during the repaint wait for
    // the next pace.
    const QRegion region = changed_ + pictureNewEntities();
    changed_ = QRegion();
    if (!region.isEmpty()) viewport()->update(region);
}

void DXFReader::drawBackground(QPainter* painter, const QRectF&) {
    const qreal ratio = viewport()->devicePixelRatioF();
    // A resize or a stale flag redraws everything. Otherwise only new entities are drawn, and
    // their pixels are updated separately because this paint may be clipped to a smaller exposed
    // area.
    if (pictureStale_ || picture_.size() != viewport()->size() * ratio)
        drawPicture();
    else if (const QRegion added = pictureNewEntities(); !added.isEmpty())
        viewport()->update(added);   // also where this paint does not reach
    painter->save();
    // The pixmap is in widget pixels, not drawing units, so the scene transform must be removed
    // before it is drawn.
    painter->resetTransform();
    painter->drawPixmap(QPointF(0, 0), picture_);
    painter->restore();
}

void DXFReader::drawForeground(QPainter* painter, const QRectF& rect) {
    auto draw = [&](const DxfTransient& t) {
        // Converts the smoothing margin to drawing units: at 50 pixels per unit, 2 / 50 = 0.04. A
        // transient whose widened bounds miss the exposed rect is skipped.
        const double margin = SmoothingPixels / pixelsPerUnit();
        if (!rect.intersects(drawingBounds(t).adjusted(-margin, -margin, margin, margin))) return;
        const bool band = t.shape == DxfTransient::Shape::Band;
        painter->setPen(cosmeticPen(t.colour, band ? Qt::DashLine : Qt::SolidLine));
        painter->setBrush(Qt::NoBrush);
        switch (t.shape) {
        case DxfTransient::Shape::Line: painter->drawLine(t.line); break;
        case DxfTransient::Shape::Circle: painter->drawEllipse(t.rect); break;
        case DxfTransient::Shape::Band: painter->drawRect(t.rect); break;
        }
    };
    for (const DxfTransient& t : transients_) draw(t);
    // The band is drawn after all other transients, so it lies on top.
    if (band_) draw(*band_);
}

void DXFReader::changeEvent(QEvent* event) {
    QGraphicsView::changeEvent(event);
    // A palette or style change alters the background and the palette-based colours, so the
    // picture is redrawn and the whole viewport updated without waiting for the pace.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        pictureStale_ = true;
        viewport()->update();
    }
}

QColor DXFReader::background() const { return oleColor(OleWindowBackground, palette()); }

// ---- the window shown -----------------------------------------------------

void DXFReader::DxfZoomLimits() {
    // Limits of no size make zoomTo return false, and the view stays as it is.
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
    // With the default 50 percent, the factor is 1.5, and a 12×9 window becomes 8×6. The view is
    // refreshed even when clampSize left the window unchanged.
    view_.zoomBy(1.0 + zoomPercent_ / 100.0);
    viewChanged();
}

void DXFReader::DxfZoomOut() {
    // The inverse factor undoes DxfZoomIn: at 50 percent, 12×9 becomes 18×13.5.
    view_.zoomBy(1.0 / (1.0 + zoomPercent_ / 100.0));
    viewChanged();
}

void DXFReader::DxfPan(float x1, float y1, float x2, float y2) {
    // The difference is taken in double, so large float coordinates keep their small offsets.
    if (view_.pan(double(x2) - double(x1), double(y2) - double(y1))) viewChanged();
}

// 0 becomes 1 (a factor of 1.01), and 5000 becomes 1000 (a factor of 11).
void DXFReader::setZoomInOutPercent(int percent) { zoomPercent_ = std::clamp(percent, 1, 1000); }

void DXFReader::setShowAxes(bool show) {
    showAxes_ = show;
    pictureStale();
}

void DXFReader::setAxesColor(uint32_t ole) {
    axesColor_ = ole;
    pictureStale();
}

// An operator's zoom or pan: shown at once, not at the pace.
void DXFReader::viewChanged() {
    // Transients go because they were placed for the old view. pictureStale_ is set directly
    // rather than through pictureStale, so the full update happens now and not at the pace.
    clearTransients();
    applyView();
    pictureStale_ = true;
    viewport()->update();
}

// The widget shows exactly the visible rectangle as its whole scene, at a
// y-up scale, so the view itself never scrolls and never needs to.
void DXFReader::applyView() {
    const QSizeF size = viewport()->size();
    const double s = view_.window().scaleFor(size);
    // The negative y scale makes drawing y grow upward. A 12×9 window in a 600×300 viewport gets s
    // = min(50, 33.3) = 33.3, so 18×9 units are visible, from x −3 to 15.
    setTransform(QTransform::fromScale(s, -s));
    setSceneRect(view_.window().visibleIn(size));
}

void DXFReader::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    applyView();
    // No update is asked for here; drawBackground's size check also catches a resized pixmap.
    pictureStale_ = true;
}

QRectF DXFReader::visibleRect() const { return view_.window().visibleIn(viewport()->size()); }

double DXFReader::pixelsPerUnit() const { return view_.window().scaleFor(viewport()->size()); }

QPointF DXFReader::toDrawing(const QPointF& widgetPos) const {
    // Inverts the full viewport transform, so the widget's centre maps to the window's centre.
    return viewportTransform().inverted().map(widgetPos);
}

// ---- transient graphics ---------------------------------------------------

void DXFReader::clearTransients() {
    QRegion gone;
    // Each transient's pixels are gathered before the transient is removed, since pixelsOf needs
    // its shape.
    for (const DxfTransient& t : transients_) gone += pixelsOf(drawingBounds(t));
    if (band_) gone += pixelsOf(band_->rect);
    transients_.clear();
    band_.reset();
    changed(gone);
}

void DXFReader::addTransient(const DxfTransient& t) {
    // Appended last, so it is drawn over earlier transients; only its own pixels are requested.
    transients_.push_back(t);
    changed(pixelsOf(drawingBounds(t)));
}

std::vector<DxfTransient> DXFReader::transients() const {
    std::vector<DxfTransient> all = transients_;
    if (band_) all.push_back(*band_);
    return all;
}

// Drawing in the background colour is how the windows take a mark away:
// the marks of the same shape go, and the lines beneath them stay whole.
bool DXFReader::eraseMatching(const DxfTransient& like) {
    auto matches = [&like](const DxfTransient& t) {
        if (t.shape != like.shape) return false;
        // Line endpoints are compared in order, so a line drawn reversed does not match. Circles
        // and bands compare x, y and width only.
        if (t.shape == DxfTransient::Shape::Line)
            return nearlyEqual(t.line.x1(), like.line.x1()) && nearlyEqual(t.line.y1(), like.line.y1()) &&
                   nearlyEqual(t.line.x2(), like.line.x2()) && nearlyEqual(t.line.y2(), like.line.y2());
        return nearlyEqual(t.rect.x(), like.rect.x()) && nearlyEqual(t.rect.y(), like.rect.y()) &&
               nearlyEqual(t.rect.width(), like.rect.width());
    };
    QRegion gone;
    // Every matching transient is removed, not just one, and each removal adds its pixels to the
    // region repainted.
    const auto kept = std::remove_if(transients_.begin(), transients_.end(), [&](const DxfTransient& t) {
        if (!matches(t)) return false;
        gone += pixelsOf(drawingBounds(t));
        return true;
    });
    const bool erased = kept != transients_.end();
    transients_.erase(kept, transients_.end());
    changed(gone);
    return erased;
}

void DXFReader::DxfDrawLine(float x1, float y1, float x2, float y2, uint32_t colour) {
    DxfTransient t;
    t.shape = DxfTransient::Shape::Line;
    t.line = QLineF(x1, y1, x2, y2);
    t.colour = oleColor(colour, palette());
    // A background-coloured line that matches no transient is kept as a transient in that colour.
    if (t.colour == background() && eraseMatching(t)) return;
    addTransient(t);
}

void DXFReader::DxfDrawCircle(float x, float y, float radius, uint32_t colour) {
    // A negative radius draws the same circle as its absolute value: −2 and 2 both give a 4×4
    // rect.
    const double r = std::abs(double(radius));
    DxfTransient t;
    t.shape = DxfTransient::Shape::Circle;
    t.rect = QRectF(x - r, y - r, 2 * r, 2 * r);
    t.colour = oleColor(colour, palette());
    if (t.colour == background() && eraseMatching(t)) return;
    addTransient(t);
}

void DXFReader::DxfRubberBand(float x1, float y1, float x2, float y2) {
    QRegion moved;
    if (band_) moved += pixelsOf(band_->rect);
    DxfTransient t;
    t.shape = DxfTransient::Shape::Band;
    // Normalising lets any two opposite corners define the band. The one band replaces the last,
    // and both the old and new areas are repainted.
    t.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    t.colour = aciColor(7, background());
    band_ = t;
    changed(moved + pixelsOf(t.rect));
}

// ---- picking and the pointer ----------------------------------------------

int32_t DXFReader::DxfPickEntity(float x, float y) const {
    // The pixel tolerance becomes drawing units at the present scale: at 50 pixels per unit, 4
    // pixels is 0.08 units.
    return entities_.nearestLine(QPointF(x, y), PickTolerancePixels / pixelsPerUnit());
}

void DXFReader::setDxfCursorMode(int32_t mode) {
    cursorMode_ = mode;
    // The mode is stored as given; any value other than 2 shows the arrow.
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
    // button() is used because the released button is no longer among buttons().
    emit DxfMouseUp(vbButtons(event->button()), shiftState(event->modifiers()), float(p.x()),
                    float(p.y()));
}

// A second click of a pair is a press like the first.
void DXFReader::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

// The window moves only when the program moves it.
void DXFReader::wheelEvent(QWheelEvent* event) { event->ignore(); }
