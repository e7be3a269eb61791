/*
 * Tests the two widgets on their own. ColorDrop's list and value lookup are checked, and its
 * OnChange fires only on an operator's choice. UrlLabel's click opens its URL or else its caption,
 * its copy takes the caption, and its colour changes during a left press. Tests that check what
 * was opened use the LptWatchTest fixture, whose platform records the opened targets.
 */
#include "lptwatch/colordrop.h"
#include "lptwatch/urllabel.h"
#include "tests/lptwatch/lptfixture.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

TEST(ColorDrop, ValueSearchFindsTheEarliestEntryAndIgnoresUnknownValues) {
    ColorDrop box;
    // The box has 18 entries and starts at Black, value 0. An unknown value such as 123456h leaves
    // the earlier choice in place.
    EXPECT_EQ(box.count(), 18);
    EXPECT_EQ(box.SelectedColor(), 0u);
    EXPECT_EQ(box.currentText(), "Black");
    box.setSelectedColor(0xC0C0C0);
    EXPECT_EQ(box.currentText(), "Silver");
    box.setSelectedColor(0x123456);
    EXPECT_EQ(box.currentText(), "Silver");
    EXPECT_EQ(box.SelectedColor(), 0xC0C0C0u);
}

TEST(ColorDrop, ChoosingAnItemSetsItsColourAndRaisesOnChange) {
    ColorDrop box;
    QSignalSpy changed(&box, &ColorDrop::OnChange);
    // setCurrentIndex alone sets nothing; activated, the operator's choice, sets the colour and
    // emits OnChange. 808080h then shows "Gray", the first entry with that value.
    box.setCurrentIndex(16);
    emit box.activated(16);
    EXPECT_EQ(box.SelectedColor(), 0x808080u);
    EXPECT_EQ(changed.count(), 1);
    box.setSelectedColor(0x808080);
    EXPECT_EQ(box.currentText(), "Gray");
    box.setSelectedColor(0x0000FF);   // set by the program: no OnChange
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(LptWatchTest, UrlLabelOpensItsUrlOrElseItsCaption) {
    UrlLabel label;
    QSignalSpy clicked(&label, &UrlLabel::OnClick);
    // With no URL the caption is opened. When both are blank nothing opens, but OnClick is still
    // emitted, for three emissions in all.
    label.setText("https://example.org/a");
    label.Click();
    label.setURL("mailto:someone@example.org");
    label.Click();
    label.setURL("  ");
    label.setText("   ");
    label.Click();
    EXPECT_EQ(platform.opened, QStringList({"https://example.org/a", "mailto:someone@example.org"}));
    EXPECT_EQ(clicked.count(), 3);
}

TEST(UrlLabel, CopyTakesTheCaptionNotTheUrl) {
    UrlLabel label;
    label.setText("the caption");
    label.setURL("https://example.org/");
    label.CopyCaption();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "the caption");
}

TEST_F(LptWatchTest, UrlLabelShowsActiveColourOnlyWhileTheLeftButtonIsDown) {
    UrlLabel label;
    label.setText("link");
    label.resize(60, 16);
    const QColor blue(0, 0, 255);
    EXPECT_EQ(label.fontColor(), blue);
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    // A right press leaves the colour blue; a left press shows purple until release, and the
    // release opens the caption.
    QTest::mousePress(&label, Qt::RightButton);
    EXPECT_EQ(label.fontColor(), blue);
    QTest::mouseRelease(&label, Qt::RightButton);
    QTest::mousePress(&label, Qt::LeftButton);
    EXPECT_EQ(label.fontColor(), QColor(0x80, 0x00, 0x80));
    QTest::mouseRelease(&label, Qt::LeftButton);
    EXPECT_EQ(label.fontColor(), blue);
    EXPECT_EQ(platform.opened, QStringList({"link"}));
}
