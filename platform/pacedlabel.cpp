#include "platform/pacedlabel.h"
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <vector>

// One pace for every label, so the texts that changed are painted in one
// pass rather than one pass each.
class PaintPace : public QObject {
public:
    // The application's pace, made with the first label that needs it and
    // gone with the application.
    static PaintPace* instance() {
        if (!current_ && qApp) current_ = new PaintPace(qApp);
        return current_;
    }
    static PaintPace* existing() { return current_; }

    void request(PacedLabel* label) {
        if (std::find(due_.begin(), due_.end(), label) != due_.end()) return;
        due_.push_back(label);
        if (timer_.isActive()) return;
        // Never painted here: the writer may be inside a step's wait.
        const qint64 wait = sinceLastPaint_.isValid() ? PacedLabel::paintIntervalMs - sinceLastPaint_.elapsed() : 0;
        timer_.start(int(std::max<qint64>(wait, 0)));
    }

    void forget(PacedLabel* label) { due_.erase(std::remove(due_.begin(), due_.end(), label), due_.end()); }

private:
    explicit PaintPace(QObject* parent) : QObject(parent) {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &PaintPace::paintDue);
        // The event loop about to wait is the end of a step loop, or of the
        // program's work for now: a text written last must not wait longer.
        if (QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance(thread()))
            connect(events, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
                if (!due_.empty()) paintDue();
            });
    }

    void paintDue() {
        timer_.stop();
        sinceLastPaint_.start();
        const std::vector<PacedLabel*> due = std::move(due_);
        due_.clear();
        std::vector<QPointer<QWidget>> windows;
        for (PacedLabel* label : due) {
            label->paintLatest();
            if (std::find(windows.begin(), windows.end(), label->window()) == windows.end())
                windows.emplace_back(label->window());
        }
        // Painted in this pass, each window once, rather than in the next
        // one: a step loop pays for one slow pass, not two.
        for (const QPointer<QWidget>& window : windows)
            if (window) QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    }

    static inline QPointer<PaintPace> current_;
    std::vector<PacedLabel*> due_;
    QElapsedTimer sinceLastPaint_;
    QTimer timer_;
};

PacedLabel::PacedLabel(const QString& text, QWidget* parent) : QFrame(parent), text_(text), measured_(text) {
    hint_ = neededSize();
    // Painted on a background of its own, so a new text repaints this
    // label alone, not the bar and window behind it.
    setAutoFillBackground(true);
}

PacedLabel::~PacedLabel() {
    if (PaintPace* pace = PaintPace::existing()) pace->forget(this);
}

namespace {
// The digits of a user-interface font are all of one width, so a text that
// differs from another in its digits alone is as wide; only another text is
// measured, which costs as much as painting it.
bool differsBeyondDigits(const QString& a, const QString& b) {
    if (a.size() != b.size()) return true;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && !(a[i].isDigit() && b[i].isDigit())) return true;
    return false;
}
}

void PacedLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    if (PaintPace* pace = PaintPace::instance())
        pace->request(this);
    else
        paintLatest();
}

void PacedLabel::paintLatest() {
    // Only a text of another size moves what is around it.
    if (differsBeyondDigits(text_, measured_)) {
        measured_ = text_;
        if (const QSize needed = neededSize(); needed != hint_) {
            hint_ = needed;
            updateGeometry();
        }
    }
    update();
}

QSize PacedLabel::neededSize() const {
    const QFontMetrics metrics = fontMetrics();
    const QMargins frame = contentsMargins();
    return QSize(metrics.horizontalAdvance(text_) + frame.left() + frame.right(),
                 metrics.height() + frame.top() + frame.bottom());
}

QSize PacedLabel::sizeHint() const { return hint_; }

QSize PacedLabel::minimumSizeHint() const { return hint_; }

bool PacedLabel::event(QEvent* event) {
    // A new font, style or frame changes the size every text needs.
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
        measured_ = text_;
        hint_ = neededSize();
        updateGeometry();
        break;
    default: break;
    }
    return QFrame::event(event);
}

void PacedLabel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                          text_, foregroundRole());
    painted_ = text_;
}
