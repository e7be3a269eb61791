/*
 * Gives a QLabel link behaviour. The constructor sets a hand cursor, blue underlined text and a
 * one-item Copy menu. A left press swaps in the active colour, and the release restores the colour
 * saved at the press. When the pointer is still over the label on release, it runs Click.
 */
#include "lptwatch/urllabel.h"
#include "lptwatch/lptplatform.h"
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>

UrlLabel::UrlLabel(QWidget* parent) : QLabel(parent), activeColor_(0x80, 0x00, 0x80) {
    setCursor(Qt::PointingHandCursor);
    setFontColor(QColor(0x00, 0x00, 0xFF));
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    popup_ = new QMenu(this);
    popup_->addAction(QStringLiteral("Copy"), this, &UrlLabel::CopyCaption);
}

UrlLabel::~UrlLabel() {
    delete popup_;
    popup_ = nullptr;
}

QColor UrlLabel::fontColor() const { return palette().color(QPalette::WindowText); }

void UrlLabel::setFontColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void UrlLabel::Click() {
    emit OnClick();
    // A blank or whitespace-only URL falls back to the caption. When both are blank nothing is
    // opened, though OnClick has already been emitted.
    const QString target = url_.trimmed().isEmpty() ? text() : url_;
    if (!target.trimmed().isEmpty())
        lptPlatform().openTarget(target);
}

void UrlLabel::CopyCaption() { QGuiApplication::clipboard()->setText(text()); }

void UrlLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        rememberedColor_ = fontColor();
        setFontColor(activeColor_);
    }
    QLabel::mousePressEvent(event);
}

void UrlLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Releasing outside the label cancels the click but still restores the colour.
        if (rect().contains(event->position().toPoint()))
            Click();
        setFontColor(rememberedColor_);
    }
    QLabel::mouseReleaseEvent(event);
}

void UrlLabel::contextMenuEvent(QContextMenuEvent* event) {
    popup_->popup(event->globalPos());
}
