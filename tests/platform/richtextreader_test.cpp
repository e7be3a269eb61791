#include "platform/richtextreader.h"
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

// The format of the first fragment that holds the given text.
QTextCharFormat formatOf(const QTextDocument& doc, const QString& text) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text)) return it.fragment().charFormat();
    ADD_FAILURE() << "no fragment holds " << text.toStdString();
    return {};
}

TEST(RichTextReader, PlainTextOfTheCommonSubset) {
    struct Case { const char* rtf; QString text; };
    const Case cases[] = {
        {"{\\rtf1 Hello\\par World}", QStringLiteral("Hello\nWorld")},
        {"{\\rtf1 a\\line b\\tab c}", QStringLiteral("a\nb\tc")},
        // Line ends in the file are not text; the blank after a word is its delimiter.
        {"{\\rtf1 one\r\ntwo \\b bold\\b0  plain}", QStringLiteral("onetwo bold plain")},
        {"{\\rtf1 \\{braces\\} and \\\\}", QStringLiteral("{braces} and \\")},
        // Windows-1252 escapes: the euro and curly quotes lie outside Latin-1.
        {"{\\rtf1 \\'80 \\'93q\\'94 caf\\'e9}", QStringLiteral(u"\u20AC \u201Cq\u201D caf\u00E9")},
        // \uN with its one stand-in character skipped (default \uc1).
        {"{\\rtf1 \\u8364?x}", QStringLiteral(u"\u20ACx")},
        // A negative \uN is the 16-bit unit; \uc2 skips two stand-ins, an escape counts as one.
        {"{\\rtf1\\uc2 \\u-3913\\'3f?y}", QStringLiteral(u"\uF0B7y")},
        {"{\\rtf1\\uc0 \\u233 x}", QStringLiteral(u"\u00E9x")},
        // The skip ends at the group's end.
        {"{\\rtf1 {\\uc3 \\u233 a}b}", QStringLiteral(u"\u00E9b")},
        // Surrogate pairs make one character.
        {"{\\rtf1 \\u-10179?\\u-8704?}", QStringLiteral(u"\U0001F600")},
        // Tables, info, pictures, style sheets and unknown \* groups show nothing.
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
         "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}"
         "{\\*\\generator Writer;}{\\pict\\pngblip 89504e47}Text{\\*\\bkmkstart x} end}",
         QStringLiteral("Text end")},
        // Binary data is skipped by its length, braces inside it included.
        {"{\\rtf1 a{\\pict\\bin4 }{\\}}b}", QStringLiteral("ab")},
        // A hyperlink shows its result, not its instruction.
        {"{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt site}}.}",
         QStringLiteral("see site.")},
        {"{\\rtf1 a\\~b\\-c\\emdash d}", QStringLiteral(u"a\u00A0bc\u2014d")},
        // Broken input ends without harm.
        {"{\\rtf1 x}}}\\", QStringLiteral("x")},
        {"{\\rtf1 {{{y", QStringLiteral("y")},
        {"{\\rtf1 bad\\'zz escape}", QStringLiteral("badzz escape")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rtfPlainText(QByteArray(c.rtf)), c.text) << c.rtf;
}

TEST(RichTextReader, DocumentKeepsParagraphsAndCharacterFormats) {
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "\\f0\\fs20 Plain {\\b Bold} {\\i Italic} {\\ul Under\\ul0 lined}\\par"
        "\\cf1 Red\\cf0  auto {\\cf2 Blue} \\fs36 Big\\par"
        "\\b on\\b0  off \\i x\\plain  reset}";
    QTextDocument doc;
    readRtf(rtf, &doc);
    ASSERT_EQ(doc.blockCount(), 3);
    EXPECT_EQ(doc.toPlainText(),
              QStringLiteral("Plain Bold Italic Underlined\nRed auto Blue Big\non off x reset"));

    EXPECT_EQ(formatOf(doc, QStringLiteral("Bold")).fontWeight(), QFont::Bold);
    EXPECT_NE(formatOf(doc, QStringLiteral("Plain")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(doc, QStringLiteral("Italic")).fontItalic());
    EXPECT_TRUE(formatOf(doc, QStringLiteral("Under")).fontUnderline());
    EXPECT_FALSE(formatOf(doc, QStringLiteral("lined")).fontUnderline());
    EXPECT_DOUBLE_EQ(formatOf(doc, QStringLiteral("Plain")).fontPointSize(), 10.0);
    EXPECT_DOUBLE_EQ(formatOf(doc, QStringLiteral("Big")).fontPointSize(), 18.0);

    EXPECT_EQ(formatOf(doc, QStringLiteral("Red")).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatOf(doc, QStringLiteral("Blue")).foreground().color(), QColor(0, 0, 255));
    // \cf0 is the table's "auto" entry: the document's own colour.
    EXPECT_FALSE(formatOf(doc, QStringLiteral("auto")).hasProperty(QTextFormat::ForegroundBrush));

    EXPECT_EQ(formatOf(doc, QStringLiteral("on")).fontWeight(), QFont::Bold);
    EXPECT_NE(formatOf(doc, QStringLiteral("off")).fontWeight(), QFont::Bold);
    // \plain drops every character format.
    const QTextCharFormat reset = formatOf(doc, QStringLiteral("reset"));
    EXPECT_FALSE(reset.fontItalic());
    EXPECT_FALSE(reset.hasProperty(QTextFormat::FontPointSize));
}

TEST(RichTextReader, GroupEndRestoresTheFormatBeforeIt) {
    QTextDocument doc;
    readRtf("{\\rtf1 \\b a{\\b0\\i b{\\ul c}d}e}", &doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("abcde"));
    EXPECT_EQ(formatOf(doc, QStringLiteral("a")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(doc, QStringLiteral("c")).fontUnderline());
    const QTextCharFormat d = formatOf(doc, QStringLiteral("d"));
    EXPECT_TRUE(d.fontItalic());
    EXPECT_FALSE(d.fontUnderline());
    EXPECT_NE(d.fontWeight(), QFont::Bold);
    const QTextCharFormat e = formatOf(doc, QStringLiteral("e"));
    EXPECT_EQ(e.fontWeight(), QFont::Bold);
    EXPECT_FALSE(e.fontItalic());
}

TEST(RichTextReader, LineBreakStaysInItsParagraphAndReadingReplacesTheDocument) {
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("old text"));
    readRtf("{\\rtf1 first\\line second\\par third}", &doc);
    EXPECT_EQ(doc.blockCount(), 2);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("first\nsecond\nthird"));
}

}  // namespace
