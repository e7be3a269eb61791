/*
 * Tests AsxToolbar's button numbering, which starts at 1 and counts separators, so in the
 * PickerBar layout the separators are 3 and 6 and Done is 7. It also covers verbatim captions,
 * keys and tooltips, clicks reported through ButtonClick, disabled buttons, caption changes and
 * the RuntimeError for numbers outside the bar.
 */
#include "platform/asxtoolbar.h"
#include "platform/runtimeerror.h"
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The picker's bar: two buttons, a separator, two buttons, a separator, Done.
struct PickerBar {
    AsxToolbar bar;
    PickerBar() {
        bar.addButton("Open Left Profile", "left", "Open Left Cutting Tower Profile to add Delay Points");
        bar.addButton("Open Right Profile", "right", "Open Right Cutting Tower Profile to add Delay Points");
        bar.addSeparator();
        bar.addButton("Zoom / Select ", "zoom", "Zoom and Select Delay Points");
        bar.addButton("Delay Points", "list", "Delete Selected Delay Points or Clear List");
        bar.addSeparator();
        bar.addButton("Done", "done", "Done and Save");
        // The bar is sized and shown so QTest mouse clicks reach the button widgets.
        bar.resize(800, 60);
        bar.show();
    }
};

}  // namespace

TEST(AsxToolbar, SeparatorsTakeANumberAndCaptionsStayVerbatim) {
    PickerBar p;
    ASSERT_EQ(p.bar.ButtonCount(), 7);
    EXPECT_TRUE(p.bar.ButtonIsSeparator(3));
    EXPECT_TRUE(p.bar.ButtonIsSeparator(6));
    EXPECT_EQ(p.bar.ButtonCaption(4), "Zoom / Select ");   // trailing blank kept
    EXPECT_EQ(p.bar.ButtonCaption(7), "Done");
    EXPECT_EQ(p.bar.ButtonKey(7), "done");
    EXPECT_EQ(p.bar.ButtonToolTip(5), "Delete Selected Delay Points or Clear List");
    EXPECT_EQ(p.bar.buttonWidget(7)->toolTip(), "Done and Save");
}

TEST(AsxToolbar, ClickReportsTheNumberCountingSeparators) {
    PickerBar p;
    QSignalSpy spy(&p.bar, &AsxToolbar::ButtonClick);
    QTest::mouseClick(p.bar.buttonWidget(7), Qt::LeftButton);
    QTest::mouseClick(p.bar.buttonWidget(4), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 2);
    // The signal carries the position number of the clicked button, separators counted, not the
    // order of the clicks.
    EXPECT_EQ(spy.at(0).at(0).toInt(), 7);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 4);
}

TEST(AsxToolbar, DisabledButtonDoesNotReport) {
    PickerBar p;
    QSignalSpy spy(&p.bar, &AsxToolbar::ButtonClick);
    p.bar.setButtonEnabled(1, false);
    EXPECT_FALSE(p.bar.ButtonEnabled(1));
    EXPECT_TRUE(p.bar.ButtonEnabled(2));
    // A click on a disabled button emits nothing; re-enabling it restores reporting.
    QTest::mouseClick(p.bar.buttonWidget(1), Qt::LeftButton);
    EXPECT_EQ(spy.count(), 0);
    p.bar.setButtonEnabled(1, true);
    QTest::mouseClick(p.bar.buttonWidget(1), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
}

TEST(AsxToolbar, CaptionChangeShowsOnTheButton) {
    AsxToolbar bar;
    bar.addButton("Begin Cut", {}, "Start the cutting process");
    bar.addButton("Stop", {}, "Abort Cutting Process");
    bar.addButton("Hot Wire OFF", {}, "Turn ON / Turn OFF Hot Wire");
    bar.setButtonCaption(3, "Hot Wire ON");
    EXPECT_EQ(bar.ButtonCaption(3), "Hot Wire ON");
    auto* button = qobject_cast<QToolButton*>(bar.buttonWidget(3));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Hot Wire ON");
}

TEST(AsxToolbar, NumberOutsideTheBarIsSubscriptOutOfRange) {
    PickerBar p;
    // 0 is below the first button, 8 is one past the seven positions, and -1 is negative.
    for (int bad : {0, 8, -1}) {
        try {
            p.bar.ButtonEnabled(bad);
            // Reached only if ButtonEnabled returned without throwing.
            ADD_FAILURE() << "no error for button " << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), Err::SubscriptOutOfRange);
        }
    }
}
