/*
 * Checks the captions, tooltips, menu entries, combo-box items and page order that the monitor and
 * bit-setter windows show once createWindows has built them. Each window's expected texts are a
 * table of TextCase rows keyed by object name. expectTexts looks up each named widget under the
 * window, compares its caption when the row gives one, and always compares its tooltip. menuTexts
 * and itemTexts turn a menu or combo box into a string list, so a whole list, with its order and
 * separators, is checked in one expectation.
 */
#include "lptwatch/clickpanel.h"
#include "tests/lptwatch/lptfixture.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <iterator>

namespace {

// Returns the actions in menu order, with each separator written as "-" so its position is part of
// the comparison; PopupMenu2, for example, must give "&Bit setter...", "-", "&Invert all", "&Clear
// All", "&Set All".
QStringList menuTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Returns the item texts in index order, from 0 to count() - 1; an empty box gives an empty list.
QStringList itemTexts(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// One expected row. The object name is looked up among the window's children. A null caption skips
// the caption check, but the hint is compared in every row, so "" requires that the widget has no
// tooltip at all.
struct TextCase {
    const char* object;
    const char* caption;   // null: not checked
    const char* hint;
};

// Only labels and QAbstractButton subclasses (push, tool and check buttons) have a caption here;
// any other widget gives an empty string, so a caption given for such a widget can only match "".
QString captionOf(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return QString();
}

// Walks the half-open range [begin, end). SCOPED_TRACE adds the object name to every failure in
// the row. ASSERT_NE returns from this helper, not from the test, at the first missing widget, so
// rows after it are not checked.
void expectTexts(const QWidget* window, const TextCase* begin, const TextCase* end) {
    for (const TextCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->object);
        // findChild searches all descendants, not only direct children, so widgets nested inside
        // panels and pages are found.
        const auto* widget = window->findChild<QWidget*>(QLatin1String(c->object));
        ASSERT_NE(widget, nullptr);
        if (c->caption) {
            EXPECT_EQ(captionOf(widget), QLatin1String(c->caption));
        }
        // Compared exactly, so trailing spaces matter: SpeedButton1's hint "Click for settings "
        // must keep its final space.
        EXPECT_EQ(widget->toolTip(), QLatin1String(c->hint));
    }
}

} // namespace

TEST_F(LptWatchTest, MonitorWindowShowsItsCaptionsHintsAndMenus) {
    createWindows();
    EXPECT_EQ(monitor->windowTitle(), "LptWatch");
    const TextCase cases[] = {
        {"Panel1", "Port", "Click to select next available port"},
        {"Panel2", "Dec", ""},
        {"Panel3", "Hex", ""},
        {"Panel4", "Binary", ""},
        {"Panel5", "Beep", "Click to toggle all"},
        {"Port1Label", "3BC", "Click to select next available port. Right click for menu"},
        {"Port3Label", "3BE", "Click to select next available port. Right click for menu"},
        {"Port2Dec", nullptr, "Click to edit. Right click for menu"},
        {"Port3Hex", nullptr, "Click to edit. Right click for menu"},
        {"Port1Bin", nullptr, "Click to edit. Right click for menu"},
        {"Panel10", "No", "Click to toggle. Right click for menu"},
        {"Panel15", "No", "Click to toggle. Right click for menu"},
        {"Panel20", "No", "Click to toggle. Right click for menu"},
        {"Edit1", nullptr, "Esc to cancel"},
        {"Panel6", nullptr, "Click on pin to toggle level"},
        {"SpeedButton1", nullptr, "Click for settings "},
        {"SpeedButton2", nullptr, "Go back"},
        {"SpeedButton3", nullptr, "Click for more settings"},
        {"SpeedButton4", nullptr, "Click for about information"},
        {"SpeedButton5", nullptr, "Go back"},
        {"SpeedButton6", nullptr, "Go back"},
        {"ConType", nullptr, "Sets connector pin orientation"},
        {"HighColorBox", nullptr, "Sets the color for a logic \"1\""},
        {"LowColorBox", nullptr, "Sets the color for a logic \"0\""},
        {"OnTop", "Always on top", "Permits window to always be visible"},
        {"DisableCon", "Disable connector", "Disables graphical information"},
        {"SampleBlink", "Blink on sample", ""},
        {"STB", nullptr, "Pin 1 /C0 Output"},
        {"Busy", nullptr, "Pin 11 \\S7 Input"},
        {"D7", nullptr, ""},
        {"Gnd1", nullptr, "Pin 25 Gnd"},
        {"Gnd8", nullptr, "Pin 18 Gnd"},
    };
    expectTexts(monitor.get(), std::begin(cases), std::end(cases));

    // Whole lists are compared, so an added, dropped or reordered entry or separator fails the
    // test.
    EXPECT_EQ(menuTexts(monitor->PopupMenu1), QStringList({"&Bit setter..."}));
    EXPECT_EQ(menuTexts(monitor->PopupMenu2),
              QStringList({"&Bit setter...", "-", "&Invert all", "&Clear All", "&Set All"}));
    EXPECT_EQ(menuTexts(monitor->PopupMenu3), QStringList({"&Bit setter...", "-", "3BC", "378", "278"}));
    EXPECT_EQ(itemTexts(monitor->ConType), QStringList({"female", "male"}));
    EXPECT_EQ(itemTexts(monitor->SampleRate),
              QStringList({"As fast as possible", "0.05 seconds", "0.1 seconds", "0.5 seconds",
                           "1 second", "2 seconds", "5 seconds", "10 seconds", "30 seconds",
                           "60 seconds"}));
    // Page order is checked by each page widget's object name, not by tab captions.
    QStringList pages;
    for (int i = 0; i < monitor->Notebook1->count(); ++i)
        pages << monitor->Notebook1->widget(i)->objectName();
    EXPECT_EQ(pages, QStringList({"Main", "Config", "About", "Config2"}));
}

TEST_F(LptWatchTest, BitSetterShowsItsHeadersBitNumbersAndHints) {
    createWindows();
    EXPECT_EQ(bitSetter->windowTitle(), "Bit Setter");
    const TextCase cases[] = {
        {"Panel2", "Bit", ""},        {"Panel3", "Function", ""}, {"Panel7", "Pin", ""},
        {"Panel30", "Pin State", ""}, {"Panel4", "Bit State", ""}, {"Button1", "Close", ""},
        {"Panel5", "0", ""},          {"Panel26", "7", ""},
        {"PinState1", nullptr, "Click to toggle"}, {"State8", nullptr, "Click to toggle"},
    };
    expectTexts(bitSetter.get(), std::begin(cases), std::end(cases));
    // For each bit k, the panel shows the number k, and the State and Func tags hold the bit's
    // weight; for k = 3 that is 1 << 3 = 8.
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(bitSetter->BitPanel[k]->text(), QString::number(k));
        EXPECT_EQ(bitSetter->State[k]->Tag(), 1 << k);
        EXPECT_EQ(bitSetter->Func[k]->Tag(), 1 << k);
    }
}
