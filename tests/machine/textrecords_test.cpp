// The comma-separated record files: reading, writing, their errors, and the
// error report that shows such errors.
#include "machine/errorreport.h"
#include "machine/filereplace.h"
#include "machine/textfiledecoding.h"
#include "machine/textrecords.h"
#include "platform/runtimeerror.h"
#include "tests/support/doubles.h"
#include "tests/support/textbytes.h"
#include <QDir>
#include <functional>

namespace {

// Fixture adding errorOf, which runs a callable and turns a RuntimeError into its number, so each
// check can compare an error code and then the exact message in lastError.
class TextRecordsTest : public WirebenchTest {
protected:
    // Returns 0 when f finishes normally, so a missing error fails the comparison instead of
    // escaping the test; in that case lastError keeps the text of the previous caught error.
    int errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const RuntimeError& e) {
            // Stored before returning so the next line can check the exact words of the message.
            lastError = e.description();
            return e.number();
        }
        return 0;
    }
    QString lastError;
};

// The writer's bytes are compared whole: booleans as #TRUE#/#FALSE#, text in double quotes,
// numbers bare, fields joined by commas and the record ended by CR LF; the number 0.0 near the end
// is written as a plain 0.
TEST_F(TextRecordsTest, ResetDefaultsSettingsRecordIsWrittenExactlyAndReadsBack) {
    using F = RecordField;
    const QList<RecordField> record = {
        F::number(0), F::boolean(true), F::boolean(false), F::text("0"), F::number(0),
        F::text("0"), F::text("0"), F::text("4000"), F::text("300"), F::text("300"),
        F::text("Pin 2"), F::text("Pin 3"), F::text("Pin 4"), F::text("Pin 5"), F::text("Pin 6"),
        F::text("Pin 7"), F::text("Pin 8"), F::text("Pin 9"), F::text("Not Used"), F::text("378h"),
        F::boolean(true), F::boolean(false), F::number(1), F::number(0), F::number(0),
        F::number(0), F::number(0.0), F::text("0"),
    };
    writeRecordFile(path("settings.txt"), {record});
    EXPECT_EQ(readProgramFile("settings.txt"),
              QByteArray("0,#TRUE#,#FALSE#,\"0\",0,\"0\",\"0\",\"4000\",\"300\",\"300\",\"Pin 2\",\"Pin 3\","
                         "\"Pin 4\",\"Pin 5\",\"Pin 6\",\"Pin 7\",\"Pin 8\",\"Pin 9\",\"Not Used\",\"378h\","
                         "#TRUE#,#FALSE#,1,0,0,0,0,\"0\"\r\n"));

    // Each typed read consumes one field, so the reads must follow the written order and types;
    // atEnd turns true once the last field of the only line is read.
    RecordReader in(path("settings.txt"));
    EXPECT_EQ(in.readInteger(), 0);
    EXPECT_TRUE(in.readBoolean());
    EXPECT_FALSE(in.readBoolean());
    EXPECT_EQ(in.readString(), "0");
    EXPECT_EQ(in.readInteger(), 0);
    for (const char* text : {"0", "0", "4000", "300", "300", "Pin 2", "Pin 3", "Pin 4", "Pin 5",
                             "Pin 6", "Pin 7", "Pin 8", "Pin 9", "Not Used", "378h"})
        EXPECT_EQ(in.readString(), QString::fromLatin1(text));
    EXPECT_TRUE(in.readBoolean());
    EXPECT_FALSE(in.readBoolean());
    EXPECT_EQ(in.readInteger(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(in.readInteger(), 0);
    EXPECT_EQ(in.readDouble(), 0.0);
    EXPECT_EQ(in.readString(), "0");
    EXPECT_TRUE(in.atEnd());
}

TEST_F(TextRecordsTest, RoundTripKeepsStringsBooleansAndNumbers) {
    // The note holds a comma, backslashes, a CR LF and trailing blanks, all of which must survive
    // inside one quoted field.
    const QString note = QStringLiteral("Left tower, D:\\cuts\\panel.dat\r\nsecond line  ");
    writeRecordFile(path("mixed.txt"),
                    {{RecordField::text(note), RecordField::text(QString()), RecordField::boolean(false),
                      RecordField::number(0.125), RecordField::number(-0.5)},
                     {RecordField::single(0.9999731f), RecordField::single(-9.997413f),
                      RecordField::number(1e-5), RecordField::text(QStringLiteral("Gr\u00FC\u00DFe"))}});
    // Only the first 60 bytes are compared: the quoted note goes out as-is, its line break
    // included, and 0.125 begins as ".1" with no leading zero.
    EXPECT_EQ(readProgramFile("mixed.txt").left(60),
              QByteArray("\"Left tower, D:\\cuts\\panel.dat\r\nsecond line  \",\"\",#FALSE#,.1"));

    RecordReader in(path("mixed.txt"));
    EXPECT_EQ(in.readString(), note);
    EXPECT_EQ(in.readString(), QString());
    EXPECT_FALSE(in.readBoolean());
    EXPECT_EQ(in.readDouble(), 0.125);
    EXPECT_EQ(in.readDouble(), -0.5);
    // Singles written with RecordField::single read back as the very same float values.
    EXPECT_EQ(in.readSingle(), 0.9999731f);
    EXPECT_EQ(in.readSingle(), -9.997413f);
    EXPECT_EQ(in.readDouble(), 1e-5);
    EXPECT_EQ(in.readString(), QStringLiteral("Gr\u00FC\u00DFe"));
    EXPECT_TRUE(in.atEnd());
}

// Blanks around unquoted fields are trimmed, a quoted field keeps its commas and drops what
// follows its closing quote, blanks alone separate numbers, and an empty field reads as 0 or an
// empty string.
TEST_F(TextRecordsTest, FieldsSplitAsTheRunTimeSplitsThem) {
    writeProgramFile("fields.txt",
                     "  12 ,  text with blanks   ,\"a, b\" tail,,\"\"\n"   // LF-only line end
                     "1.000000 0.001300\r\n"                              // blank-separated numbers
                     "1.000000,0.001300\r\n"
                     "#TRUE#,#false#,7,2.5,3.5,\r\n"                     // trailing comma: empty field
                     "\r\n\r\n"
                     "  last line, kept whole \r\n"
                     "-.5\r\n\r\n  \r\n");
    RecordReader in(path("fields.txt"));
    EXPECT_EQ(in.readLong(), 12);
    EXPECT_EQ(in.readString(), "text with blanks");
    EXPECT_EQ(in.readString(), "a, b");
    EXPECT_EQ(in.readDouble(), 0.0);          // empty between two commas
    EXPECT_EQ(in.readString(), QString());
    EXPECT_EQ(in.readDouble(), 1.0);
    EXPECT_EQ(in.readDouble(), 0.0013);
    EXPECT_EQ(in.readDouble(), 1.0);
    EXPECT_EQ(in.readDouble(), 0.0013);
    EXPECT_TRUE(in.readBoolean());
    EXPECT_FALSE(in.readBoolean());
    EXPECT_TRUE(in.readBoolean());            // a non-zero number
    EXPECT_EQ(in.readInteger(), 2);           // 2.5 to even
    EXPECT_EQ(in.readInteger(), 4);           // 3.5 to even
    EXPECT_EQ(in.readString(), QString());    // after the trailing comma
    EXPECT_EQ(in.readLine(), QString());      // Line Input keeps blank lines
    EXPECT_EQ(in.readLine(), QString());
    // readLine returns the whole line, commas and outer blanks included, unlike readString.
    EXPECT_EQ(in.readLine(), "  last line, kept whole ");
    // Not at end yet because a number line follows; the blank lines after -.5 hold no field, so
    // atEnd turns true once it is read.
    EXPECT_FALSE(in.atEnd());
    EXPECT_EQ(in.readDouble(), -0.5);
    EXPECT_TRUE(in.atEnd());                  // blank lines only
    EXPECT_EQ(errorOf([&] { in.readDouble(); }), Err::InputPastEndOfFile);
}

TEST_F(TextRecordsTest, ReaderRaisesTheRunTimeErrors) {
    // A missing file fails in the constructor, and a missing folder gives a different code than a
    // missing file.
    EXPECT_EQ(errorOf([&] { RecordReader r(path("settings.txt")); }), Err::FileNotFound);
    EXPECT_EQ(lastError, "File not found");
    EXPECT_EQ(errorOf([&] { RecordReader r(path("nofolder/settings.txt")); }), Err::PathNotFound);

    writeProgramFile("short.txt", "0,#TRUE#\r\n");
    RecordReader shortFile(path("short.txt"));
    shortFile.readInteger();
    shortFile.readBoolean();
    EXPECT_EQ(errorOf([&] { shortFile.readString(); }), Err::InputPastEndOfFile);
    EXPECT_EQ(lastError, "Input past end of file");

    // An empty file is at end from the start, and even readLine refuses it.
    writeProgramFile("empty.txt", "");
    RecordReader empty(path("empty.txt"));
    EXPECT_TRUE(empty.atEnd());
    EXPECT_EQ(errorOf([&] { empty.readLine(); }), Err::InputPastEndOfFile);

    // Each failed read still consumes its field, so the reads walk the fields in order: abc, 12abc
    // and "x" fail as doubles, the quoted empty "" fails as an integer (unlike an unquoted empty
    // field, which read as 0), maybe fails as a boolean, and 40000, 1e400 and 1e39 overflow
    // readInteger, readDouble and readSingle.
    writeProgramFile("bad.txt", "abc,12abc,\"x\",\"\",maybe,40000,1e400,1e39\r\n");
    RecordReader bad(path("bad.txt"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(errorOf([&] { bad.readDouble(); }), Err::TypeMismatch) << i;
    EXPECT_EQ(errorOf([&] { bad.readInteger(); }), Err::TypeMismatch);
    EXPECT_EQ(errorOf([&] { bad.readBoolean(); }), Err::TypeMismatch);
    EXPECT_EQ(lastError, "Type mismatch");
    EXPECT_EQ(errorOf([&] { bad.readInteger(); }), Err::Overflow);
    EXPECT_EQ(errorOf([&] { bad.readDouble(); }), Err::Overflow);
    EXPECT_EQ(errorOf([&] { bad.readSingle(); }), Err::Overflow);
}

TEST_F(TextRecordsTest, UnicodeWithoutItsMarkIsRefusedNamingTheFileAndCtrlZEndsEveryFile) {
    // Notepad's "Unicode" with its mark lost: every other byte is NUL, and
    // read as UTF-8 it would give no field at all.
    const QString text = QStringLiteral("\"note\",12\r\n");
    // The message names the file with native separators, so on Windows the path shows backslashes.
    const QString expected = QStringLiteral("Type mismatch: ") + QDir::toNativeSeparators(path("nomark.txt")) +
                             QStringLiteral(" holds NUL bytes: it looks like UTF-16 (\"Unicode\") text saved "
                                            "without its byte-order mark, which cannot be read. Save it again "
                                            "as UTF-8, ANSI or Unicode with its mark");
    // Dropping the first two bytes removes the mark, trying both UTF-16 byte orders without it.
    for (const QByteArray& bytes : {utf16WithMark(text).mid(2), utf16WithMark(text, false).mid(2)}) {
        writeProgramFile("nomark.txt", bytes);
        EXPECT_EQ(errorOf([&] { RecordReader r(path("nomark.txt")); }), Err::TypeMismatch);
        EXPECT_EQ(lastError, expected);
        EXPECT_EQ(errorOf([&] { readWholeTextFile(path("nomark.txt")); }), Err::TypeMismatch);
        EXPECT_EQ(lastError, expected);
        // The refused file is left byte for byte as it was.
        EXPECT_EQ(readProgramFile("nomark.txt"), bytes);
    }
    // One stray NUL in plain text is no UTF-16: its place is named.
    writeProgramFile("stray.txt", QByteArray("\"note\",12\r\n\"x\0\",3\r\n", 20));
    EXPECT_EQ(errorOf([&] { RecordReader r(path("stray.txt")); }), Err::TypeMismatch);
    EXPECT_EQ(lastError, QStringLiteral("Type mismatch: ") + QDir::toNativeSeparators(path("stray.txt")) +
                             QStringLiteral(" holds a NUL byte (line 2, byte 14), which is no text. Remove it "
                                            "with an editor, or save the file again as UTF-8, ANSI or Unicode"));

    // A DOS end-of-file mark ends the file in every encoding; what follows
    // it, NUL padding included, is no part of it.
    for (const QByteArray& bytes :
         {QByteArray("\"note\",12\r\n\x1A"), QByteArray("\"note\",12\x1A\r\nrest,\0\0", 14),
          utf16WithMark(QStringLiteral("\"note\",12\r\n\x1Arest,13"))}) {
        // Each variant has a Ctrl-Z after the 12, followed by a CR LF and more fields, NUL
        // padding, or a further UTF-16 field.
        writeProgramFile("eof.txt", bytes);
        RecordReader r(path("eof.txt"));
        EXPECT_EQ(r.readString(), QStringLiteral("note")) << bytes.toHex().constData();
        EXPECT_EQ(r.readInteger(), 12);
        // atEnd right after the 12 shows that nothing after the mark is read as data.
        EXPECT_TRUE(r.atEnd());
    }
}

TEST_F(TextRecordsTest, TextWithADoubleQuoteIsRefusedAndNothingIsWritten) {
    writeProgramFile("notes.txt", "\"old note\"\r\n");
    // A double quote cannot sit inside a quoted field, so fitsRecordText is false for it, while a
    // comma inside the text fits.
    EXPECT_FALSE(fitsRecordText(QStringLiteral("6\" chord")));
    EXPECT_TRUE(fitsRecordText(QStringLiteral("6 in, chord")));
    // Only the second record holds the quote, yet the first is not written either: every field is
    // checked before the file is opened.
    EXPECT_EQ(errorOf([&] {
                  writeRecordFile(path("notes.txt"), {{RecordField::number(1)},
                                                      {RecordField::text(QStringLiteral("6\" chord"))}});
              }),
              Err::InvalidProcedureCall);
    EXPECT_TRUE(lastError.contains(QStringLiteral("double quote"))) << lastError.toStdString();
    EXPECT_TRUE(lastError.contains(QStringLiteral("6\" chord")));
    EXPECT_EQ(readProgramFile("notes.txt"), QByteArray("\"old note\"\r\n"));
    // No temporary or partial file is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"notes.txt"});

    EXPECT_EQ(errorOf([&] { writeRecordFile(path("missing/notes.txt"), {{RecordField::number(1)}}); }),
              Err::PathNotFound);
    // recordLine builds the bytes of one record alone, CR LF included, as writeRecordFile writes
    // it.
    EXPECT_EQ(recordLine({RecordField::number(3), RecordField::number(0)}), QByteArray("3,0\r\n"));
}

// What the reader would not give back (a Ctrl-Z ends the file, a NUL is
// refused) is refused by every record writer, named with its place, before
// the file is touched: a DAT path typed into the generator, a settings box.
TEST_F(TextRecordsTest, TextTheReaderWouldNotGiveBackIsRefusedNamingItsPlace) {
    writeProgramFile("info.ct3", "\"old.dat\"\r\n");
    const struct {
        QString text;
        QString description;
    } cases[] = {
        {QStringLiteral("C:/wings/root\x1A.dat"),
         QStringLiteral("Invalid procedure call or argument: the text \u00ABC:/wings/root\uFFFD.dat\u00BB holds a "
                        "Ctrl-Z (end-of-file mark) at character 14, which this file cannot store; remove it "
                        "and try again")},
        {QStringLiteral("first\nsec") + QChar(0) + QStringLiteral("ond"),
         QStringLiteral("Invalid procedure call or argument: the text \u00ABfirst\nsec\uFFFDond\u00BB holds a NUL "
                        "character at line 2, character 4, which this file cannot store; remove it and try "
                        "again")},
    };
    // Every refusal leaves info.ct3 with its old content and creates no other file.
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { writeRecordFile(path("info.ct3"), {{RecordField::text(c.text)}}); }),
                  Err::InvalidProcedureCall);
        EXPECT_EQ(lastError, c.description);
        EXPECT_EQ(readProgramFile("info.ct3"), QByteArray("\"old.dat\"\r\n"));
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"info.ct3"});
}

// All five byte forms of the same text, Windows-1252, UTF-8 with and without its mark, and UTF-16
// in both orders with its mark, must decode to identical characters.
TEST_F(TextRecordsTest, FilesAreReadInTheEncodingTheyWereSavedIn) {
    // Curly quotes, a dash and the euro sign: what Windows-1252 gives bytes
    // 0x80 to 0x9F; the bytes it leaves undefined keep their own value.
    const QString text = QStringLiteral("\u201CHot\u201D \u2013 5 \u20AC \u00E9\u0081");
    const QByteArray windows = "\x93Hot\x94 \x96 5 \x80 \xE9\x81";
    const QByteArray le = utf16WithMark(text), be = utf16WithMark(text, false);
    for (const QByteArray& bytes : {windows, text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8(), le, be})
        EXPECT_EQ(decodeTextFile(bytes, QStringLiteral("note.kxn")), text) << bytes.toHex().constData();
    // Through the record reader, and written back as the same characters.
    writeProgramFile("note.kxn", "\"" + windows + "\"\r\n");
    const QString read = RecordReader(path("note.kxn")).readString();
    EXPECT_EQ(read, text);
    writeRecordFile(path("note.kxn"), {{RecordField::text(read)}});
    EXPECT_EQ(readProgramFile("note.kxn"), "\"" + text.toUtf8() + "\"\r\n");
}

// The user bits follow whoever runs the check, so they are masked out and only owner, group and
// other bits are compared.
TEST_F(TextRecordsTest, AReadOnlyFileIsKeptAndAReplacedFileKeepsItsMode) {
    // The tests run as root, whom the system lets write any file: the rule
    // is the program's own.
    const QFileDevice::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFileDevice::Permissions groupWrites = QFile::ReadOwner | QFile::ReadGroup | QFile::WriteGroup;
    writeProgramFile("waypoint.txt", "old");
    ASSERT_TRUE(QFile::setPermissions(path("waypoint.txt"), readOnly));
    // A file with no write bit is refused as PathFileAccessError naming the file, and its bytes
    // and mode are left as they were.
    EXPECT_EQ(errorOf([&] { writeRecordFile(path("waypoint.txt"), {{RecordField::number(1)}}); }),
              Err::PathFileAccessError);
    EXPECT_EQ(lastError, QStringLiteral("Path/File access error: ") +
                             QDir::toNativeSeparators(path("waypoint.txt")) + QStringLiteral(" is read-only"));
    EXPECT_EQ(readProgramFile("waypoint.txt"), QByteArray("old"));
    EXPECT_EQ(QFile::permissions(path("waypoint.txt")) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              readOnly);

    // Writable by its group only: replaced, and the owner gains no write
    // bit, though the writer could have given it one.
    writeProgramFile("notes.kxn", "old");
    ASSERT_TRUE(QFile::setPermissions(path("notes.kxn"), groupWrites));
    // replaceFileWhole puts in the new contents while the file keeps the old mode, group write
    // only, not a default one.
    replaceFileWhole(path("notes.kxn"), "new");
    EXPECT_EQ(readProgramFile("notes.kxn"), QByteArray("new"));
    EXPECT_EQ(QFile::permissions(path("notes.kxn")) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              groupWrites);
    // Only the two files remain, so the replacement left no temporary file behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"notes.kxn", "waypoint.txt"}));
}

TEST_F(TextRecordsTest, ErrorReportAndUnhandledErrorShowTheExactWords) {
    // ErrorReport shows an untitled message built as "Error encountered, Error Number", the
    // number, the description, then a lone CR and the place given.
    ErrorReport(RuntimeError(Err::FileNotFound), QStringLiteral("Module 9, Load Data"));
    showUnhandledError(RuntimeError(Err::Overflow));
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].kind, "message");
    EXPECT_EQ(dialogs.shown[0].text, "Error encountered, Error Number 53, File not found\rModule 9, Load Data");
    EXPECT_EQ(dialogs.shown[0].title, QString());
    // The unhandled-error dialog separates its parts with CR LF, unlike the lone CR of
    // ErrorReport.
    EXPECT_EQ(dialogs.shown[1].text, "Run-time error '6':\r\n\r\nOverflow");
    EXPECT_EQ(dialogs.shown[1].title, QString());
    // errorReportText builds the same text ErrorReport shows, without opening a dialog.
    EXPECT_EQ(errorReportText(RuntimeError(Err::InputPastEndOfFile), QStringLiteral("Module 14, GCF")),
              "Error encountered, Error Number 62, Input past end of file\rModule 14, GCF");
}

} // namespace
