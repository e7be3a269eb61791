#pragma once
#include <QFrame>
#include <QString>

// A one-line text that a step loop may rewrite at every step. text() is what
// was last written, at once; the screen follows at a read-out's pace: every
// label with a new text is painted together in one event pass, at most once
// every paintIntervalMs, and whatever was written last is painted as soon as
// the program's event loop waits again (a loop ended or stopped, or a message
// opened in it). A text of the size it had asks for no layout, so a new
// position costs one small repaint now and then, not a relayout and repaint
// of the main window at every step.
class PacedLabel : public QFrame {
    Q_OBJECT
public:
    // Eight read-outs a second, as a machine's position display refreshes.
    // A repaint takes one event pass some 100 microseconds; at 1000 steps a
    // second fewer than one pass in a hundred pays for it, so 99 in 100
    // stay as short as a pass with nothing to do.
    static constexpr int paintIntervalMs = 125;

    explicit PacedLabel(const QString& text = {}, QWidget* parent = nullptr);
    ~PacedLabel() override;

    QString text() const { return text_; }
    void setText(const QString& text);
    // The text the last paint showed.
    QString paintedText() const { return painted_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class PaintPace;
    // Takes the latest text to the screen (at the pace's next paint).
    void paintLatest();
    QSize neededSize() const;

    QString text_;
    QString painted_;
    QString measured_;   // the text hint_ was measured for
    QSize hint_;
};
