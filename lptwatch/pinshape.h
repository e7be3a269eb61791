#pragma once
#include <QWidget>
#include <cstdint>

// One pin of the connector picture: a small filled circle with a Tag
// (register offset * 65536 + bit mask for output pins, 0 otherwise).
class PinShape : public QWidget {
    Q_OBJECT
public:
    PinShape(const QString& name, int left, int top, int size, QWidget* parent);

    int Tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    uint32_t brushColor() const { return color_; }
    // Sets the fill (0x00BBGGRR) only when it differs from the present one;
    // the pin's level is then known.
    void setBrushColor(uint32_t color);
    // A pin whose level nobody could see: cross-hatched black on white, a
    // pattern no colour choice draws, so it is never read as high or low.
    void showUnknown();
    bool isUnknown() const { return unknown_; }

signals:
    void mouseDown(PinShape* shape);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int tag_ = 0;
    uint32_t color_ = 0xFFFFFF;
    bool unknown_ = false;
};
