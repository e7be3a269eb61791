/*
 * Fills a combo box with the fixed colour table and paints both the popup rows and the closed box
 * itself. The delegate sends each list row to DrawColorItem, and paintEvent draws the current item
 * into the edit field the same way. Colours stay as 0x00BBGGRR numbers and become QColor only for
 * drawing. The chosen colour is kept in selectedColor_, set from code by setSelectedColor or by
 * Change when the operator picks an item.
 */
#include "lptwatch/colordrop.h"
#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <iterator>

namespace {

struct NamedColor {
    const char* name;
    uint32_t value;
};

const NamedColor kColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},     {"Green", 0x008000},
    {"Olive", 0x008080},  {"Navy", 0x800000},       {"Purple", 0x800080},
    {"Teal", 0x808000},   {"Gray", 0x808080},       {"Silver", 0xC0C0C0},
    {"Red", 0x0000FF},    {"Lime", 0x00FF00},       {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF},    {"Aqua", 0xFFFF00},
    {"Light Gray", 0xC0C0C0}, {"Dark Gray", 0x808080}, {"White", 0xFFFFFF},
};

class ColorItemDelegate : public QStyledItemDelegate {
public:
    explicit ColorItemDelegate(ColorDrop* box) : QStyledItemDelegate(box), box_(box) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        box_->DrawColorItem(painter, index.row(), option.rect,
                            option.state & QStyle::State_Selected);
    }
    // Keeps the style's width but gives every popup row the box's itemHeight, so rows grow with
    // the font.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(box_->itemHeight());
        return size;
    }

private:
    ColorDrop* box_;
};

} // namespace

QColor ColorFromBgr(uint32_t value) {
    // The low byte is red and the third byte blue: Maroon 0x000080 gives QColor(0x80, 0, 0).
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int ColorDrop::ColorCount() { return int(std::size(kColors)); }
QString ColorDrop::ColorName(int index) { return QString::fromLatin1(kColors[index].name); }
uint32_t ColorDrop::ColorValue(int index) { return kColors[index].value; }

ColorDrop::ColorDrop(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setItemDelegate(new ColorItemDelegate(this));
    for (int i = 0; i < ColorCount(); ++i)
        addItem(ColorName(i), QVariant::fromValue(ColorValue(i)));
    SetItemHeights();
    // Runs after the items exist, so the starting colour 0 finds Black at index 0.
    setSelectedColor(selectedColor_);
    connect(this, &QComboBox::activated, this, &ColorDrop::Change);
}

void ColorDrop::setSelectedColor(uint32_t value) {
    for (int i = 0; i < ColorCount(); ++i) {
        // Light Gray and Dark Gray repeat the values of Silver and Gray, so 0xC0C0C0 selects
        // Silver (index 8) and never Light Gray.
        if (kColors[i].value == value) {
            setCurrentIndex(i);
            selectedColor_ = value;
            return;
        }
    }
}

void ColorDrop::Change(int index) {
    if (index >= 0 && index < ColorCount())
        selectedColor_ = kColors[index].value;
    emit OnChange();
}

void ColorDrop::SetItemHeights() {
    // Four pixels over the font height: an 11-pixel font gives rows 15 high; updateGeometry lets
    // the layout take the new size.
    itemHeight_ = 4 + QFontInfo(font()).pixelSize();
    updateGeometry();
}

void ColorDrop::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        SetItemHeights();
}

void ColorDrop::DrawColorItem(QPainter* painter, int index, const QRect& rect,
                               bool selected) const {
    if (index < 0 || index >= ColorCount())
        return;
    painter->save();
    painter->fillRect(rect, selected ? palette().highlight() : palette().base());
    const QColor textColor = selected ? palette().highlightedText().color() : palette().text().color();
    // The swatch square is as wide as the row is high: for a row at x 0 and 15 high, the name
    // starts at x 19 and the swatch spans x 4 to 14, inset 2 pixels top and bottom.
    const int side = rect.height();
    painter->setPen(textColor);
    painter->drawText(QRect(rect.left() + side + 4, rect.top(), rect.width() - side - 4, side),
                      Qt::AlignLeft | Qt::AlignVCenter, ColorName(index));
    painter->setPen(palette().text().color());
    painter->setBrush(ColorFromBgr(kColors[index].value));
    painter->drawRect(QRect(QPoint(rect.left() + 4, rect.top() + 2),
                            QPoint(rect.left() + side - 1, rect.bottom() - 2)));
    painter->restore();
}

void ColorDrop::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // With currentText emptied, the style draws only frame and arrow; the name and swatch are then
    // drawn over the edit field, never highlighted.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                QStyle::SC_ComboBoxEditField, this);
    DrawColorItem(&painter, currentIndex(), field, false);
}
