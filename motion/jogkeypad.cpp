/*
 * Provides a focusable frame that turns arrow and Clear key presses into KeyDown signals carrying
 * keyCode's numbers and reports focus changes through its own signals. Any other key goes on to
 * QFrame's default handling. Its colour is set through the palette's Window role, which is painted
 * because background auto-fill is on.
 */
#include "motion/jogkeypad.h"
#include "platform/shiftstate.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPalette>

JogKeyPad::JogKeyPad(QWidget* parent) : QFrame(parent) {
    // Strong focus lets a click or Tab give the pad the keyboard focus, without which no key
    // events arrive.
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackColor(windowBackground());
}

int JogKeyPad::keyCode(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Clear: return 12;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: return 0;
    }
}

void JogKeyPad::setBackColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

QColor JogKeyPad::backColor() const { return palette().color(QPalette::Window); }

QColor JogKeyPad::windowBackground() { return QApplication::palette().color(QPalette::Base); }

void JogKeyPad::keyPressEvent(QKeyEvent* event) {
    const int code = keyCode(event->key());
    // A code of 0 passes the key on, so keys the pad does not handle still reach the rest of the
    // window.
    if (code == 0) {
        QFrame::keyPressEvent(event);
        return;
    }
    // The event is finished with before the signal, because the jog it starts may run inside the
    // emit.
    event->accept();
    const int shift = shiftState(event->modifiers());
    // Nothing of this widget is touched after the signal: a jog runs inside
    // it and the window may be closed meanwhile.
    emit KeyDown(code, shift);
}

void JogKeyPad::focusInEvent(QFocusEvent* event) {
    // The base handler runs first, so the focus state is already updated when the listeners
    // recolour the pad.
    QFrame::focusInEvent(event);
    emit GotFocus();
}

void JogKeyPad::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    emit LostFocus();
}
