/*
 * Keeps the shown window as a centre and size, and turns it into a scale and visible rectangle for
 * a viewport. Zooms pass through clampSize, then moveTo, which pushes the replaced window onto a
 * history capped at 100 entries; previous pops it. A pan moves the centre without touching the
 * history.
 */
#include "platform/dxfview.h"
#include <algorithm>
#include <cmath>

namespace {
// Beyond these the transform loses all precision or overflows the
// widget's integer geometry; zooming stops there instead.
constexpr double MinSize = 1e-6;
constexpr double MaxSize = 1e7;
// Past this many entries the oldest is dropped.
constexpr std::size_t HistoryLimit = 100;
}  // namespace

// Corners may come in any order: (10,0) and (2,4) give centre (6,2) and size 8×4.
DxfWindow DxfWindow::fromCorners(double x1, double y1, double x2, double y2) {
    DxfWindow w;
    w.cx = (x1 + x2) / 2;
    w.cy = (y1 + y2) / 2;
    w.w = std::abs(x2 - x1);
    w.h = std::abs(y2 - y1);
    return w;
}

double DxfWindow::scaleFor(const QSizeF& viewport) const {
    // Each viewport side counts as at least one pixel. A flat side gives HUGE_VAL, so the other
    // side wins the min.
    const double vw = std::max(1.0, viewport.width());
    const double vh = std::max(1.0, viewport.height());
    // A window flat in one direction is fitted by the other one alone.
    const double sx = w > 0 ? vw / w : HUGE_VAL;
    const double sy = h > 0 ? vh / h : HUGE_VAL;
    return std::min(sx, sy);
}

QRectF DxfWindow::visibleIn(const QSizeF& viewport) const {
    const double s = scaleFor(viewport);
    const double vw = std::max(1.0, viewport.width()) / s;
    const double vh = std::max(1.0, viewport.height()) / s;
    return QRectF(cx - vw / 2, cy - vh / 2, vw, vh);
}

// Both sides are scaled by one factor, keeping proportions: 2e7×1e7 becomes 1e7×5e6.
void DxfViewState::clampSize(DxfWindow& w) {
    const double largest = std::max(w.w, w.h);
    if (largest > MaxSize) {
        w.w *= MaxSize / largest;
        w.h *= MaxSize / largest;
    } else if (largest < MinSize) {
        w.w *= MinSize / largest;
        w.h *= MinSize / largest;
    }
}

void DxfViewState::moveTo(const DxfWindow& next) {
    if (next.cx == window_.cx && next.cy == window_.cy && next.w == window_.w && next.h == window_.h) return;
    history_.push_back(window_);
    if (history_.size() > HistoryLimit) history_.pop_front();
    window_ = next;
}

bool DxfViewState::zoomTo(double x1, double y1, double x2, double y2) {
    DxfWindow next = DxfWindow::fromCorners(x1, y1, x2, y2);
    // The negated test also rejects NaN sizes.
    if (!(std::max(next.w, next.h) > 0) || !std::isfinite(next.w) || !std::isfinite(next.h))
        return false;
    clampSize(next);
    moveTo(next);
    return true;
}

void DxfViewState::zoomBy(double factor) {
    // Rejects zero, negative and NaN factors.
    if (!(factor > 0)) return;
    DxfWindow next = window_;
    next.w /= factor;
    next.h /= factor;
    clampSize(next);
    moveTo(next);
}

bool DxfViewState::pan(double dx, double dy) {
    const double cx = window_.cx + dx;
    const double cy = window_.cy + dy;
    if (!std::isfinite(cx) || !std::isfinite(cy)) return false;
    window_.cx = cx;
    window_.cy = cy;
    return true;
}

bool DxfViewState::previous() {
    if (history_.empty()) return false;
    window_ = history_.back();
    history_.pop_back();
    return true;
}
