#pragma once
#include <QLabel>

// A raised panel with a centred caption, a Tag and click / right-click
// signals: the cells of the register table and of the Bit Setter.
class ClickPanel : public QLabel {
    Q_OBJECT
public:
    explicit ClickPanel(const QString& caption, QWidget* parent = nullptr, int tag = 0);

    int Tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // Sets the caption only when it differs, so unchanged cells are not redrawn.
    void setCaption(const QString& caption);

signals:
    void clicked(ClickPanel* panel);
    void rightClicked(ClickPanel* panel, const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int tag_;
};
