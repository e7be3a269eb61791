#pragma once
#include <QColor>
#include <QFrame>

// The key pad of the continuous jog: a picture box that takes the keyboard
// focus and reports the keys it receives as the key codes of the original
// keyboard interface.
class JogKeyPad : public QFrame {
    Q_OBJECT
public:
    explicit JogKeyPad(QWidget* parent = nullptr);

    // The key code of a Qt key: 12 Clear (keypad 5 with Num Lock off),
    // 37 Left, 38 Up, 39 Right, 40 Down; 0 for every other key.
    static int keyCode(int qtKey);

    void setBackColor(const QColor& color);
    QColor backColor() const;
    // The system window-background colour, the pad's design colour.
    static QColor windowBackground();

signals:
    // Shift state is passed as the keyboard's modifiers; the jog keys ignore it.
    void KeyDown(int keyCode, int shift);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
