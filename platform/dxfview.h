#pragma once
#include <QRectF>
#include <QSizeF>
#include <deque>

// The part of the drawing that a drawing control is asked to show, in
// drawing units: a centre and a width and height. The control fits it into
// its widget keeping the drawing's proportions, so one of the two may show
// more than was asked.
struct DxfWindow {
    double cx = 6, cy = 4.5, w = 12, h = 9;

    static DxfWindow fromCorners(double x1, double y1, double x2, double y2);
    // Pixels per drawing unit when the window is fitted into `viewport`.
    double scaleFor(const QSizeF& viewport) const;
    // The drawing-unit rectangle that `viewport` shows at that scale.
    QRectF visibleIn(const QSizeF& viewport) const;
};

// The window together with the zoom history behind DxfZoomPrevious. Every
// zoom (in, out, window, limits, set view) that changes the window
// remembers the one it left; a zoom that changes nothing (out at the size
// limit, the limits shown twice) leaves the history alone, so Zoom Previous
// always goes back to a view that looked different. A pan only moves the
// window.
class DxfViewState {
public:
    const DxfWindow& window() const { return window_; }

    // False, and nothing changes, for a window of no size in either
    // direction (two clicks on the same point), which has no scale.
    bool zoomTo(double x1, double y1, double x2, double y2);
    // Magnification by `factor` about the window's centre (> 1 zooms in).
    void zoomBy(double factor);
    // False, and nothing changes, when the moved centre would not be a
    // finite point (a shift by NaN or infinity, or one that overflows).
    bool pan(double dx, double dy);
    // Back to the window before the last zoom; false when there is none.
    bool previous();
    int historyDepth() const { return int(history_.size()); }

private:
    // Shows `next`, remembering the window it replaces unless it is the same.
    void moveTo(const DxfWindow& next);
    static void clampSize(DxfWindow& w);

    DxfWindow window_;
    std::deque<DxfWindow> history_;
};
