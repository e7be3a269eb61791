/*
 * Gathers widget paint requests into one pass. A single Pace object, parented to the application,
 * queues one paint function per widget. It runs the queue when its single-shot timer fires, spaced
 * PacedLabel::paintIntervalMs after the last pass, or when the event dispatcher is about to block.
 * Without an application the paint runs at once.
 */
#include "platform/displaypace.h"
#include "platform/pacedlabel.h"
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

class Pace : public QObject {
public:
    // The application's pace, made at the first request and gone with the
    // application.
    static Pace* instance() {
        if (!current_ && qApp) current_ = new Pace(qApp);
        return current_;
    }

    void request(QWidget* widget, std::function<void()> paint) {
        // A widget that is already queued keeps its first paint, and the later request is dropped.
        for (const Due& d : due_)
            if (d.widget == widget) return;
        due_.push_back({widget, std::move(paint)});
        if (timer_.isActive()) return;
        // The wait is the interval minus the time since the last pass, clamped at zero, so a first
        // request or an overdue one fires on the next event turn.
        const qint64 wait =
            sinceLastPaint_.isValid() ? PacedLabel::paintIntervalMs - sinceLastPaint_.elapsed() : 0;
        timer_.start(int(std::max<qint64>(wait, 0)));
    }

private:
    struct Due {
        QPointer<QWidget> widget;
        std::function<void()> paint;
    };

    explicit Pace(QObject* parent) : QObject(parent) {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &Pace::paintDue);
        if (QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance(thread()))
            connect(events, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
                if (!due_.empty()) paintDue();
            });
    }

    void paintDue() {
        timer_.stop();
        sinceLastPaint_.start();
        // The queue is swapped out before any paint runs, so a paint that requests again lands in
        // the next pass, not this one.
        const std::vector<Due> due = std::exchange(due_, {});
        std::vector<QPointer<QWidget>> windows;
        for (const Due& d : due) {
            if (!d.widget) continue;   // gone meanwhile
            d.paint();
            // The widget is checked again because its paint may have deleted it; each window is
            // collected only once.
            if (d.widget && std::find(windows.begin(), windows.end(), d.widget->window()) == windows.end())
                windows.emplace_back(d.widget->window());
        }
        // Painted in this pass rather than the next one: a loop pays for one
        // slow pass, not two.
        for (const QPointer<QWidget>& window : windows)
            if (window) QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    }

    static inline QPointer<Pace> current_;
    std::vector<Due> due_;
    QElapsedTimer sinceLastPaint_;
    QTimer timer_;
};

} // namespace

void DisplayPace::request(QWidget* widget, std::function<void()> paint) {
    if (Pace* pace = Pace::instance())
        pace->request(widget, std::move(paint));
    else
        paint();
}
