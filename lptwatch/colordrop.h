#pragma once
#include <QColor>
#include <QComboBox>
#include <cstdint>

// A drop-down list of eighteen named colours, each drawn with a swatch.
// Colours are in the 0x00BBGGRR form that parport.ini stores.
class ColorDrop : public QComboBox {
    Q_OBJECT
public:
    explicit ColorDrop(QWidget* parent = nullptr);

    uint32_t SelectedColor() const { return selectedColor_; }
    // Selects the first entry (from index 0) with this value; a value that
    // is no entry's leaves selection and colour as they were.
    void setSelectedColor(uint32_t value);

    static int ColorCount();
    static QString ColorName(int index);
    static uint32_t ColorValue(int index);

    // Draws one item: highlight or base fill, the name right of a square as
    // wide as the item is high, and the swatch outlined in the text colour.
    void DrawColorItem(QPainter* painter, int index, const QRect& rect, bool selected) const;
    int itemHeight() const { return itemHeight_; }

signals:
    // The operator chose an item (not raised when the program sets a colour).
    void OnChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Change(int index);
    void SetItemHeights();

    uint32_t selectedColor_ = 0;
    int itemHeight_ = 15;
};

// 0x00BBGGRR -> QColor.
QColor ColorFromBgr(uint32_t value);
