#pragma once
#include "platform/dxfentity.h"
#include "platform/dxfview.h"
#include <QColor>
#include <QDateTime>
#include <QGraphicsView>
#include <QLineF>
#include <QPixmap>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QGraphicsScene;

// A line, circle or rubber band drawn on top of the entities, in drawing
// units: a line from line.p1() to line.p2(), a circle or band in rect.
struct DxfTransient {
    enum class Shape { Line, Circle, Band };
    Shape shape = Shape::Line;
    QLineF line;
    QRectF rect;
    QColor colour;
};

// The drawing control of the profile views and the delay-point picker: a
// 2-D drawing of entities in drawing units (y up) and a window onto it.
// Entities stay until DxfClear; lines, circles and the rubber band drawn
// on top are transient and go at the next DxfRefresh, zoom or pan.
// Mouse events report the point in drawing units, the unit every member
// takes.
//
// A step loop draws into it at every step and lets events run once, so a
// pass must cost what changed, not what was drawn before: the entities are
// kept as one picture, redrawn whole only when the window, the size, the
// colours or the entities as a whole change, and a new entity is drawn
// into it alone. The members of an entity are set before the next event
// pass. What changed reaches the screen at a read-out's pace, only its own
// area, and at once when the program waits again.
class DXFReader : public QGraphicsView {
    Q_OBJECT
public:
    explicit DXFReader(QWidget* parent = nullptr);

    // The drawing.
    void DxfClear();
    DxfEntity& DxfAddEntity();   // the new last entity, for its members to be set
    DxfEntityCollection& DxfEntities() { return entities_; }
    const DxfEntityCollection& DxfEntities() const { return entities_; }
    void DxfRefresh();

    // Settings for new entities and the drawing's header.
    QString DxfCurrentLayer() const { return currentLayer_; }
    void setDxfCurrentLayer(const QString& layer) { currentLayer_ = layer; }
    int DxfCurrentColor() const { return currentColor_; }
    void setDxfCurrentColor(int aci) { currentColor_ = aci; }
    int DxfSetupFlag() const { return setupFlag_; }
    void setDxfSetupFlag(int flag) { setupFlag_ = flag; }
    int32_t DxfSetupMode() const { return setupMode_; }
    void setDxfSetupMode(int32_t mode) { setupMode_ = mode; }
    QDateTime DxfDateStamp1() const { return dateStamp1_; }
    void setDxfDateStamp1(const QDateTime& t) { dateStamp1_ = t; }
    QDateTime DxfDateStamp2() const { return dateStamp2_; }
    void setDxfDateStamp2(const QDateTime& t) { dateStamp2_ = t; }
    float DxfLimitMinX() const { return limitMinX_; }
    void setDxfLimitMinX(float v) { limitMinX_ = v; }
    float DxfLimitMinY() const { return limitMinY_; }
    void setDxfLimitMinY(float v) { limitMinY_ = v; }
    float DxfLimitMaxX() const { return limitMaxX_; }
    void setDxfLimitMaxX(float v) { limitMaxX_ = v; }
    float DxfLimitMaxY() const { return limitMaxY_; }
    void setDxfLimitMaxY(float v) { limitMaxY_ = v; }

    // The window shown.
    void DxfZoomLimits();
    void DxfZoomPrevious();
    void DxfSetView(float x1, float y1, float x2, float y2);
    void DxfZoomWindow(float x1, float y1, float x2, float y2);
    void DxfZoomIn();
    void DxfZoomOut();
    // Moves the window by (x2 - x1, y2 - y1): a pan from y 0 to y -0.01
    // shows what lies 0.01 lower.
    void DxfPan(float x1, float y1, float x2, float y2);
    const DxfWindow& shownWindow() const { return view_.window(); }
    // What the widget shows at present, in drawing units.
    QRectF visibleRect() const;

    // Transient graphics, colours as OLE colours.
    void DxfDrawLine(float x1, float y1, float x2, float y2, uint32_t colour);
    void DxfDrawCircle(float x, float y, float radius, uint32_t colour);
    void DxfRubberBand(float x1, float y1, float x2, float y2);
    int transientCount() const { return int(transients_.size()) + (band_ ? 1 : 0); }
    // In the order drawn, the rubber band last.
    std::vector<DxfTransient> transients() const;

    // Picking: the entity within a few pixels of the point, 0 for none.
    int32_t DxfPickEntity(float x, float y) const;
    static constexpr double PickTolerancePixels = 4;

    // 2 while a point is to be picked (cross-hair), 0 otherwise.
    int32_t DxfCursorMode() const { return cursorMode_; }
    void setDxfCursorMode(int32_t mode);

    // Design settings.
    int zoomInOutPercent() const { return zoomPercent_; }
    void setZoomInOutPercent(int percent);
    bool showAxes() const { return showAxes_; }
    void setShowAxes(bool show);
    uint32_t axesColor() const { return axesColor_; }
    void setAxesColor(uint32_t ole);
    bool autoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on) { autoRedraw_ = on; }

    // Where a widget pixel lies in drawing units, as the mouse events give it.
    QPointF toDrawing(const QPointF& widgetPos) const;

signals:
    // Button: 1 left, 2 right, 4 middle (for a move, those held);
    // Shift: 1 shift, 2 ctrl, 4 alt; X, Y in drawing units.
    void DxfMouseDown(int Button, int Shift, float X, float Y);
    void DxfMouseMove(int Button, int Shift, float X, float Y);
    void DxfMouseUp(int Button, int Shift, float X, float Y);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void viewChanged();        // fits the window to the widget, drops transients
    void applyView();
    void clearTransients();
    void addTransient(const DxfTransient& t);
    bool eraseMatching(const DxfTransient& like);
    QColor background() const;
    double pixelsPerUnit() const;

    // The picture of the entities: redrawn whole at its next use.
    void pictureStale();
    void drawPicture();
    // Draws the entities added since into the picture; answers the widget
    // area they cover.
    QRegion pictureNewEntities();
    // The widget pixels a shape in drawing units may touch.
    QRect pixelsOf(const QRectF& drawingRect) const;
    // Asks for `pixels` to be painted at the pace's next paint.
    void changed(const QRegion& pixels);
    // The pace's paint: the new entities and what changed, on the screen.
    void paintChanged();

    QGraphicsScene* scene_;
    DxfEntityCollection entities_;
    DxfViewState view_;
    std::vector<DxfTransient> transients_;
    std::optional<DxfTransient> band_;

    QPixmap picture_;
    bool pictureStale_ = true;
    int pictured_ = 0;         // the entities in the picture
    QRegion changed_;          // widget pixels waiting for the pace

    QString currentLayer_ = QStringLiteral("0");
    int currentColor_ = 7;
    int setupFlag_ = 0;
    int32_t setupMode_ = 0;
    QDateTime dateStamp1_;
    QDateTime dateStamp2_;
    // An empty drawing's limits, as in a new DXF header.
    float limitMinX_ = 0;
    float limitMinY_ = 0;
    float limitMaxX_ = 12;
    float limitMaxY_ = 9;
    int32_t cursorMode_ = 0;
    int zoomPercent_ = 50;
    bool showAxes_ = true;
    uint32_t axesColor_ = 0x000000FF;
    bool autoRedraw_ = true;
};
