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
//
// To a screen reader, Qt's accessibility tree and UI automation it is a
// label: the `text` property and an accessible static text whose name and
// value are the text. Both announce a change at the paint pace, as the
// screen does, so that a step loop does not flood them either.
class PacedLabel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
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

signals:
    // At the paint pace: the text that stands once a loop's writes settle,
    // not every text a loop wrote in between.
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Takes the latest text to the screen (at the pace's next paint).
    void paintLatest();
    QSize neededSize() const;

    QString text_;
    QString painted_;
    QString announced_;  // the text textChanged last carried
    QSize hint_;
};
