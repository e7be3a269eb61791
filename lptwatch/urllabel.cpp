#include "lptwatch/urllabel.h"
#include "lptwatch/lptplatform.h"
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>

TUrlLabel::TUrlLabel(QWidget* parent) : QLabel(parent), activeColor_(0x80, 0x00, 0x80) {
    setCursor(Qt::PointingHandCursor);
    setFontColor(QColor(0x00, 0x00, 0xFF));
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    popup_ = new QMenu(this);
    popup_->addAction(QStringLiteral("Copy"), this, &TUrlLabel::CopyCaption);
}

TUrlLabel::~TUrlLabel() {
    delete popup_;
    popup_ = nullptr;
}

QColor TUrlLabel::fontColor() const { return palette().color(QPalette::WindowText); }

void TUrlLabel::setFontColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void TUrlLabel::Click() {
    emit OnClick();
    const QString target = url_.trimmed().isEmpty() ? text() : url_;
    if (!target.trimmed().isEmpty())
        lptPlatform().openTarget(target);
}

void TUrlLabel::CopyCaption() { QGuiApplication::clipboard()->setText(text()); }

void TUrlLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        rememberedColor_ = fontColor();
        setFontColor(activeColor_);
    }
    QLabel::mousePressEvent(event);
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (rect().contains(event->position().toPoint()))
            Click();
        setFontColor(rememberedColor_);
    }
    QLabel::mouseReleaseEvent(event);
}

void TUrlLabel::contextMenuEvent(QContextMenuEvent* event) {
    popup_->popup(event->globalPos());
}
