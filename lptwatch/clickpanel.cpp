/*
 * A QLabel that acts as a clickable table cell: left presses emit clicked, right presses emit
 * rightClicked with the screen position for a popup menu, and setCaption only redraws when the
 * caption changes.
 */
#include "lptwatch/clickpanel.h"
#include <QMouseEvent>

ClickPanel::ClickPanel(const QString& caption, QWidget* parent, int tag)
    : QLabel(caption, parent), tag_(tag) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
}

void ClickPanel::setCaption(const QString& caption) {
    if (text() != caption)
        setText(caption);
}

void ClickPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit clicked(this);
    else if (event->button() == Qt::RightButton)
        emit rightClicked(this, event->globalPosition().toPoint());
    QLabel::mousePressEvent(event);
}
