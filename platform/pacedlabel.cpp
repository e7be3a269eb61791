#include "platform/pacedlabel.h"
#include "platform/displaypace.h"
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <vector>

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

PacedLabel::~PacedLabel() = default;

void PacedLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    // One pace for every label and drawing, so what changed is painted in
    // one pass rather than one pass each; never painted here: the writer
    // may be inside a step's wait.
    DisplayPace::request(this, [this] { paintLatest(); });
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
