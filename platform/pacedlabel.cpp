#include "platform/pacedlabel.h"
#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QAccessibleWidget>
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
        // Held weakly: a change signal of one label may delete another.
        std::vector<QPointer<PacedLabel>> due(due_.begin(), due_.end());
        due_.clear();
        std::vector<QPointer<QWidget>> windows;
        for (const QPointer<PacedLabel>& label : due) {
            if (!label) continue;
            label->paintLatest();
            if (!label) continue;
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

namespace {
// What assistive tools read of a paced label: a static text, as they read
// a label, whose name (unless one was given) and value are its text.
class PacedLabelAccessible : public QAccessibleWidget {
public:
    explicit PacedLabelAccessible(PacedLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const QString shown = static_cast<const PacedLabel*>(widget())->text();
        switch (t) {
        case QAccessible::Name: {
            const QString given = widget()->accessibleName();
            return given.isEmpty() ? shown : given;
        }
        case QAccessible::Value: return shown;
        default: return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* pacedLabelAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(PacedLabel::staticMetaObject.className()) && object && object->isWidgetType())
        return new PacedLabelAccessible(static_cast<PacedLabel*>(object));
    return nullptr;
}
}  // namespace

PacedLabel::PacedLabel(const QString& text, QWidget* parent)
    : QFrame(parent), text_(text), announced_(text) {
    static const bool accessible = (QAccessible::installFactory(pacedLabelAccessible), true);
    Q_UNUSED(accessible);
    hint_ = neededSize();
    // Painted on a background of its own, so a new text repaints this
    // label alone, not the bar and window behind it.
    setAutoFillBackground(true);
}

PacedLabel::~PacedLabel() {
    if (PaintPace* pace = PaintPace::existing()) pace->forget(this);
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
    // Measured once a paint, not once a write: a text as long as the last
    // may still need other room (digits of a proportional font, or of
    // another script), and at the paint pace measuring costs next to nothing.
    // Only a text of another size moves what is around it.
    if (const QSize needed = neededSize(); needed != hint_) {
        hint_ = needed;
        updateGeometry();
    }
    update();
    if (text_ == announced_) return;
    announced_ = text_;
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    emit textChanged(text_);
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
