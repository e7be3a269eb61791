#include "platform/dxfcolor.h"
#include "platform/dxfreader.h"
#include "platform/runtimeerror.h"
#include <QApplication>
#include <QEventLoop>
#include <QPaintEvent>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// A control of a fixed 400 x 300 pixel drawing area showing x 0..4 and
// y 0..3: 100 pixels per drawing unit, y up.
class DxfReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        reader.setFrameShape(QFrame::NoFrame);
        reader.resize(400, 300);
        reader.show();
        QApplication::processEvents();
        ASSERT_EQ(reader.viewport()->size(), QSize(400, 300));
        reader.DxfSetView(0, 0, 4, 3);
    }
    void addLine(double x0, double y0, double x1, double y1) {
        DxfEntity& e = reader.DxfAddEntity();
        e.X0 = x0;
        e.Y0 = y0;
        e.x1 = x1;
        e.y1 = y1;
    }
    DXFReader reader;
};

void expectWindow(const DxfWindow& w, double cx, double cy, double width, double height) {
    EXPECT_NEAR(w.cx, cx, 1e-6);
    EXPECT_NEAR(w.cy, cy, 1e-6);
    EXPECT_NEAR(w.w, width, 1e-6);
    EXPECT_NEAR(w.h, height, 1e-6);
}

}  // namespace

TEST_F(DxfReaderTest, ZoomStepsAreFiftyPercentAndUndoEachOther) {
    reader.DxfZoomIn();
    expectWindow(reader.shownWindow(), 2, 1.5, 4 / 1.5, 3 / 1.5);
    EXPECT_NEAR(reader.visibleRect().width(), 4 / 1.5, 1e-9);
    reader.DxfZoomOut();
    reader.DxfZoomOut();
    expectWindow(reader.shownWindow(), 2, 1.5, 4 * 1.5, 3 * 1.5);
    reader.DxfZoomIn();
    expectWindow(reader.shownWindow(), 2, 1.5, 4, 3);
}

TEST_F(DxfReaderTest, PanMovesTheWindowByTheDifferenceOfTwoPoints) {
    // The scroll bar of the profile views: one step down pans from y 0 to
    // y -0.01, then a drag to 50 pans on from -0.01 to -0.5.
    reader.DxfPan(1, 0, 1, -0.01f);
    expectWindow(reader.shownWindow(), 2, 1.49, 4, 3);
    reader.DxfPan(1, -0.01f, 1, -0.5f);
    expectWindow(reader.shownWindow(), 2, 1.0, 4, 3);
    reader.DxfPan(0.5f, 0, 0, 0);
    expectWindow(reader.shownWindow(), 1.5, 1.0, 4, 3);
    // What the widget shows moved with it: its top left is now (-0.5, 2.5).
    const QPointF topLeft = reader.toDrawing(QPointF(0, 0));
    EXPECT_NEAR(topLeft.x(), -0.5, 0.011);
    EXPECT_NEAR(topLeft.y(), 2.5, 0.011);
}

// A pan by a point that is not a number (or an infinite one) would leave a
// view with no centre, drawn nowhere: it is refused, as such a zoom is.
TEST_F(DxfReaderTest, PanByANonFinitePointLeavesTheViewWhereItWas) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::array<std::array<float, 4>, 4> shifts = {{
        {0, 0, nan, 0}, {0, 0, 0, nan}, {0, 0, inf, 0}, {inf, 0, 0, -inf}}};
    for (const auto& s : shifts) {
        reader.DxfPan(s[0], s[1], s[2], s[3]);
        expectWindow(reader.shownWindow(), 2, 1.5, 4, 3);
        const QPointF topLeft = reader.toDrawing(QPointF(0, 0));
        EXPECT_TRUE(std::isfinite(topLeft.x()) && std::isfinite(topLeft.y()));
    }
}

TEST_F(DxfReaderTest, ZoomPreviousWalksBackThroughZoomsButNotPans) {
    reader.setDxfLimitMinX(-0.1f);
    reader.setDxfLimitMinY(-0.5f);
    reader.setDxfLimitMaxX(1.1f);
    reader.setDxfLimitMaxY(0.5f);
    reader.DxfZoomLimits();
    expectWindow(reader.shownWindow(), 0.5, 0, 1.2, 1.0);
    reader.DxfZoomWindow(0.2f, -0.1f, 0.4f, 0.1f);
    reader.DxfPan(0, 0, 0, 1);
    reader.DxfZoomIn();
    reader.DxfZoomPrevious();   // before the zoom in: the panned window
    expectWindow(reader.shownWindow(), 0.3, 1.0, 0.2, 0.2);
    reader.DxfZoomPrevious();   // before the zoom window
    expectWindow(reader.shownWindow(), 0.5, 0, 1.2, 1.0);
    reader.DxfZoomPrevious();   // before the limits: the set view
    expectWindow(reader.shownWindow(), 2, 1.5, 4, 3);
}

// Zooms that leave the view as it was add nothing to the history, so
// Zoom Previous goes back to the last view that looked different.
TEST_F(DxfReaderTest, AZoomThatChangesNothingRecordsNoView) {
    struct Case { const char* what; void (*repeat)(DXFReader&); bool stays; };
    const Case cases[] = {
        {"zoom out, on past the largest size", [](DXFReader& r) { r.DxfZoomOut(); }, false},
        {"zoom in, on past the smallest size", [](DXFReader& r) { r.DxfZoomIn(); }, false},
        {"the limits again", [](DXFReader& r) { r.DxfZoomLimits(); }, true},
        {"the same window again", [](DXFReader& r) { r.DxfZoomWindow(0, 0, 2, 1.5f); }, true},
    };
    for (const Case& c : cases) {
        reader.setDxfLimitMinX(0);
        reader.setDxfLimitMinY(0);
        reader.setDxfLimitMaxX(2);
        reader.setDxfLimitMaxY(1.5f);
        reader.DxfZoomWindow(1, 1, 3, 2.5f);   // a view to come back to
        reader.DxfZoomLimits();
        for (int i = 0; i < 200; ++i) c.repeat(reader);
        const DxfWindow reached = reader.shownWindow();
        reader.DxfZoomPrevious();
        const DxfWindow back = reader.shownWindow();
        EXPECT_FALSE(back.cx == reached.cx && back.w == reached.w) << c.what;
        if (c.stays) expectWindow(back, 2, 1.75, 2, 1.5);
    }
}

TEST_F(DxfReaderTest, ZoomWindowOfNoSizeLeavesTheViewAlone) {
    // Two clicks on the same point in a zoom window.
    reader.DxfZoomWindow(1, 1, 1, 1);
    expectWindow(reader.shownWindow(), 2, 1.5, 4, 3);
    // A flat window still zooms: its width alone sets the scale.
    reader.DxfZoomWindow(1, 1, 3, 1);
    expectWindow(reader.shownWindow(), 2, 1, 2, 0);
    EXPECT_NEAR(reader.visibleRect().width(), 2, 1e-9);
    EXPECT_NEAR(reader.visibleRect().height(), 1.5, 1e-9);
}

TEST_F(DxfReaderTest, PickFindsTheNearestLineWithinAFewPixels) {
    addLine(0, 1, 4, 1);       // 1: horizontal at y 1
    addLine(0, 1.1, 4, 1.1);   // 2: 10 pixels above it
    addLine(2, 2, 2, 2.5);     // 3: vertical stub
    struct Case { float x, y; int expected; } cases[] = {
        {1.0f, 1.0f, 1},     // on line 1
        {1.0f, 0.97f, 1},    // 3 px below it
        {1.0f, 0.94f, 0},    // 6 px below it: a miss
        {1.0f, 1.04f, 1},    // between the two, nearer 1
        {1.0f, 1.07f, 2},    // between the two, nearer 2
        {2.0f, 2.53f, 3},    // 3 px beyond the stub's end
        {2.0f, 2.57f, 0},    // 7 px beyond it
        {4.5f, 1.0f, 0},     // on the line's extension, far past its end
    };
    for (const Case& c : cases)
        EXPECT_EQ(reader.DxfPickEntity(c.x, c.y), c.expected) << c.x << ", " << c.y;
    // The tolerance is in pixels: zoomed out twice over, 6 px is 0.027 units.
    reader.setZoomInOutPercent(100);
    reader.DxfZoomOut();
    EXPECT_EQ(reader.DxfPickEntity(1.0f, 0.94f), 1);
    EXPECT_EQ(reader.DxfPickEntity(1.0f, 0.9f), 0);
}

TEST_F(DxfReaderTest, RefreshZoomAndPanDropTransientsButKeepEntities) {
    addLine(0, 1, 4, 1);
    addLine(1, 0, 1, 3);
    reader.DxfDrawCircle(4, 1, 0.01f, OleRed);
    reader.DxfDrawLine(0, 0, 1, 1, OleRed);
    reader.DxfRubberBand(0, 0, 1, 1);
    reader.DxfRubberBand(0, 0, 2, 2);   // the band follows, it does not pile up
    EXPECT_EQ(reader.transientCount(), 3);
    reader.DxfRefresh();
    EXPECT_EQ(reader.transientCount(), 0);
    EXPECT_EQ(reader.DxfEntities().Count(), 2);
    EXPECT_EQ(reader.DxfPickEntity(1, 2), 2);

    for (auto change : {+[](DXFReader& r) { r.DxfZoomIn(); },
                        +[](DXFReader& r) { r.DxfZoomOut(); },
                        +[](DXFReader& r) { r.DxfPan(1, 0, 1, -0.01f); },
                        +[](DXFReader& r) { r.DxfZoomPrevious(); }}) {
        reader.DxfDrawCircle(4, 1, 0.01f, OleRed);
        change(reader);
        EXPECT_EQ(reader.transientCount(), 0);
    }
    reader.DxfClear();
    EXPECT_EQ(reader.DxfEntities().Count(), 0);
}

TEST_F(DxfReaderTest, BackgroundColourTakesAMarkAway) {
    reader.DxfDrawCircle(4, 1, 0.01f, OleRed);
    reader.DxfDrawCircle(2, 1, 0.01f, OleRed);
    reader.DxfDrawCircle(4, 1, 0.01f, OleWindowBackground);
    EXPECT_EQ(reader.transientCount(), 1);
}

TEST_F(DxfReaderTest, NewEntitiesTakeTheCurrentLayerAndColourAndNumbersFromOne) {
    reader.setDxfCurrentLayer("0");
    reader.setDxfCurrentColor(7);
    addLine(0.1, 0.2, 0.3, 0.4);
    addLine(0.3, 0.4, 0.5, 0.6);
    const DxfEntityCollection& all = reader.DxfEntities();
    ASSERT_EQ(all.Count(), 2);
    EXPECT_EQ(all.Item(1).EntityType, "LINE");
    EXPECT_EQ(all.Item(1).LayerName, "0");
    EXPECT_EQ(all.Item(1).Color, 7);
    EXPECT_EQ(float(all.Item(2).x1), 0.5f);
    EXPECT_EQ(float(all.Item(2).y1), 0.6f);
    for (int bad : {0, 3}) {
        try {
            all.Item(bad);
            ADD_FAILURE() << "no error for entity " << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), Err::SubscriptOutOfRange);
        }
    }
}

TEST_F(DxfReaderTest, MouseEventsReportDrawingUnitsWithYUp) {
    QSignalSpy down(&reader, &DXFReader::DxfMouseDown);
    QSignalSpy move(&reader, &DXFReader::DxfMouseMove);
    QSignalSpy up(&reader, &DXFReader::DxfMouseUp);
    QTest::mouseClick(reader.viewport(), Qt::RightButton, Qt::ShiftModifier, QPoint(100, 50));
    QTest::mouseMove(reader.viewport(), QPoint(300, 250));
    QTest::mouseClick(reader.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    ASSERT_EQ(down.count(), 2);
    ASSERT_EQ(up.count(), 2);
    ASSERT_GE(move.count(), 1);
    // Pixel (100, 50) is x 1, y 3 - 0.5 = 2.5.
    EXPECT_EQ(down.at(0).at(0).toInt(), 2);
    EXPECT_EQ(down.at(0).at(1).toInt(), 1);
    EXPECT_NEAR(down.at(0).at(2).toFloat(), 1.0, 0.011);
    EXPECT_NEAR(down.at(0).at(3).toFloat(), 2.5, 0.011);
    EXPECT_EQ(up.at(0).at(0).toInt(), 2);
    const QList<QVariant> moved = move.takeLast();
    EXPECT_NEAR(moved.at(2).toFloat(), 3.0, 0.011);
    EXPECT_NEAR(moved.at(3).toFloat(), 0.5, 0.011);
    EXPECT_EQ(up.at(1).at(0).toInt(), 1);
    EXPECT_NEAR(up.at(1).at(2).toFloat(), 2.0, 0.011);
    EXPECT_NEAR(up.at(1).at(3).toFloat(), 1.5, 0.011);
}

TEST_F(DxfReaderTest, DrawsAxesInRedAndLinesInTheForeground) {
    reader.DxfSetView(-2, -1.5, 2, 1.5);   // origin in the middle
    addLine(-1, 1, 1, 1);                  // 100 px above the x axis
    reader.DxfRefresh();
    const QImage image = reader.viewport()->grab().toImage();
    // Lines are smoothed, so a one-pixel line may share two pixel rows:
    // look for the strongest colour across the line.
    const QColor background = oleColor(OleWindowBackground, reader.palette());
    auto strongest = [&](QPoint from, QPoint step) {
        auto contrast = [&](const QColor& c) {
            return std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                   std::abs(c.blue() - background.blue());
        };
        QColor best = image.pixelColor(from);
        for (int i = 1; i < 4; ++i) {
            const QColor c = image.pixelColor(from + i * step);
            if (contrast(c) > contrast(best)) best = c;
        }
        return best;
    };
    const QColor xAxis = strongest(QPoint(50, 148), QPoint(0, 1));
    const QColor yAxis = strongest(QPoint(198, 20), QPoint(1, 0));
    for (const QColor& axis : {xAxis, yAxis}) {
        EXPECT_GT(axis.red(), 200);
        EXPECT_LT(axis.green(), 140);
        EXPECT_EQ(axis.green(), axis.blue());
    }
    const QColor line = strongest(QPoint(150, 48), QPoint(0, 1));
    EXPECT_GT(std::abs(line.lightness() - background.lightness()), 100);
    EXPECT_EQ(line.red(), line.green());   // the foreground, no colour
    EXPECT_EQ(image.pixelColor(150, 100), background);
}

TEST_F(DxfReaderTest, CursorModeTwoShowsTheCrossHair) {
    reader.setDxfCursorMode(2);
    EXPECT_EQ(reader.viewport()->cursor().shape(), Qt::CrossCursor);
    reader.setDxfCursorMode(0);
    EXPECT_EQ(reader.viewport()->cursor().shape(), Qt::ArrowCursor);
}

namespace {

// The regions the viewport paints after `change`, up to the first paint
// once the program waits (the display pace's moment for what is due).
QList<QRegion> paintsAfter(DXFReader& reader, const std::function<void()>& change) {
    struct Recorder : QObject {
        QList<QRegion> regions;
        QEventLoop* loop = nullptr;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                regions << static_cast<QPaintEvent*>(event)->region();
                loop->quit();
            }
            return false;
        }
    } recorder;
    QEventLoop loop;
    recorder.loop = &loop;
    reader.viewport()->installEventFilter(&recorder);
    change();
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);   // a guard, never reached when it paints
    loop.exec();
    reader.viewport()->removeEventFilter(&recorder);
    return recorder.regions;
}

QRect paintedArea(const QList<QRegion>& regions) {
    QRegion all;
    for (const QRegion& r : regions) all += r;
    return all.boundingRect();
}

}  // namespace

// A long profile drawn and a cut's trace growing: each change paints its
// own few pixels, not the view, whatever was drawn before.
TEST_F(DxfReaderTest, ANewLineOrMarkPaintsOnlyItsOwnArea) {
    for (int k = 0; k < 2000; ++k) addLine(k / 500.0, 1, (k + 1) / 500.0, 1.2);
    paintsAfter(reader, [&] { reader.DxfRefresh(); });   // everything on screen once
    struct Case { const char* what; std::function<void()> change; QRect within; };
    const Case cases[] = {
        // From pixel (100, 200) to (150, 190): y 1.0 and 1.1 in a view of 3 units.
        {"a trace segment", [&] { reader.DxfDrawLine(1, 1, 1.5f, 1.1f, OleRed); }, QRect(95, 185, 61, 21)},
        {"an entity", [&] { addLine(2, 2, 2.2, 2); }, QRect(195, 95, 31, 11)},
        {"a marker", [&] { reader.DxfDrawCircle(3, 2, 0.01f, OleRed); }, QRect(295, 95, 11, 11)},
        {"a marker taken away", [&] { reader.DxfDrawCircle(3, 2, 0.01f, OleWindowBackground); },
         QRect(295, 95, 11, 11)},
    };
    for (const Case& c : cases) {
        const QList<QRegion> paints = paintsAfter(reader, c.change);
        ASSERT_FALSE(paints.isEmpty()) << c.what;
        EXPECT_TRUE(c.within.contains(paintedArea(paints))) << c.what;
    }
}

// The picture kept between passes is the one drawn afresh: built a line at
// a time across event passes, zoomed, marked and unmarked, it shows what a
// control drawn at once in the same state shows.
TEST_F(DxfReaderTest, ThePictureDrawnLineByLineIsThePictureDrawnAtOnce) {
    auto line = [](int k) { return QLineF(0.2 + k * 0.05, 0.5 + (k % 7) * 0.2, 0.25 + k * 0.05, 0.6 + (k % 5) * 0.2); };
    auto add = [](DXFReader& r, const QLineF& l) {
        DxfEntity& e = r.DxfAddEntity();
        e.X0 = l.x1(); e.Y0 = l.y1(); e.x1 = l.x2(); e.y1 = l.y2();
    };
    for (int k = 0; k < 30; ++k) {
        add(reader, line(k));
        QApplication::processEvents();
    }
    reader.DxfZoomIn();
    reader.DxfPan(0, 0, -0.3f, 0.1f);
    for (int k = 30; k < 60; ++k) {
        add(reader, line(k));
        if (k < 59) QApplication::processEvents();   // the last one not yet in a pass
    }
    reader.DxfDrawCircle(1, 1, 0.05f, OleRed);
    reader.DxfDrawCircle(2, 1, 0.05f, OleRed);
    reader.DxfDrawCircle(1, 1, 0.05f, OleWindowBackground);
    reader.DxfDrawLine(0.5f, 0.5f, 2, 2, OleRed);

    DXFReader atOnce;
    atOnce.setFrameShape(QFrame::NoFrame);
    atOnce.resize(400, 300);
    atOnce.show();
    QApplication::processEvents();
    atOnce.DxfSetView(0, 0, 4, 3);
    atOnce.DxfZoomIn();
    atOnce.DxfPan(0, 0, -0.3f, 0.1f);
    for (int k = 0; k < 60; ++k) add(atOnce, line(k));
    atOnce.DxfDrawCircle(2, 1, 0.05f, OleRed);
    atOnce.DxfDrawLine(0.5f, 0.5f, 2, 2, OleRed);
    EXPECT_EQ(reader.viewport()->grab().toImage(), atOnce.viewport()->grab().toImage());
}
