/*
 * Tests the notes window through its toolbar. Each test gets a window from the fixture that is
 * already shown, types into its text box, queues file names, answers and printer results in the
 * dialog double, and clicks a button by index. It then checks the recorded dialogs, the note text
 * and the files in the program folder. A note file holds one double-quoted text followed by CRLF,
 * with each line end inside written as CRLF. The tests cover names from other folders,
 * backslashes, names with no file part, character round trips, read-only and malformed files,
 * replace prompts, text a file cannot hold, and printing.
 */
#include "machine/errorreport.h"
#include "platform/asxtoolbar.h"
#include "platform/programfolder.h"
#include "platform/runtimeerror.h"
#include "shell/noteswindow.h"
#include "tests/support/doubles.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>
#include <QTextEdit>
#include <QTemporaryDir>

namespace {

// Toolbar indexes of the real buttons. Indexes 5 and 7 are separators and have no entry.
enum Button { New = 1, Open = 2, Close = 3, Save = 4, Print = 6, Done = 8 };

class NotesTest : public WirebenchTest {
protected:
    // Every test starts with the notes window loaded and shown. A second temporary folder,
    // separate from the program folder, is made ready for the tests that pick files elsewhere.
    void SetUp() override {
        WirebenchTest::SetUp();
        ASSERT_TRUE(elsewhere.isValid());
        notes = notesWindow();
        notes->showForm();
    }
    void TearDown() override {
        // Deletions posted with deleteLater during the test are carried out here, so a window
        // closed in one test is gone before the next test starts.
        WirebenchTest::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Calls the toolbar handler directly with an index; no mouse event is involved.
    void click(int index) { notes->asxToolbar1_ButtonClick(index); }
    QString note() const { return notes->RichTextBox1->toPlainText(); }
    // Replaces the whole text in one call, unlike typeKeys, which sends one key event per
    // character.
    void type(const QString& text) { notes->RichTextBox1->setPlainText(text); }
    // The kind of each recorded dialog in order, such as "save", "open", "message", "question" or
    // "printer".
    QStringList kinds() const {
        QStringList out;
        for (const auto& s : dialogs.shown) out << s.kind;
        return out;
    }
    // Typed key by key, each key carrying its character, as a keyboard
    // layout with these characters sends them.
    void typeKeys(const QString& text) {
        // A tab goes out as Key_Tab. Every other character goes as Key_unknown, with the character
        // in the event text.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, notes->RichTextBox1, c == QLatin1Char('\t') ? Qt::Key_Tab : Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
    }
    QString otherFolder(const QString& name) const { return elsewhere.path() + QLatin1Char('/') + name; }
    // The expected report text for an error number and description, with the module line the notes
    // window uses.
    static QString report(int number, const QString& description) {
        return errorReportText(RuntimeError(number, description), QStringLiteral("Module 19, ASX"));
    }

    QTemporaryDir elsewhere;
    NotesWindow* notes = nullptr;
};

// The window is a top-level window, not an MDI child. There are eight indexes: six buttons and
// separators at 5 and 7.
TEST_F(NotesTest, TopLevelWindowWithTheEightButtons) {
    EXPECT_EQ(notes->windowTitle(), QStringLiteral("Notes"));
    EXPECT_EQ(notes->kind(), FormBase::Kind::TopLevel);
    EXPECT_TRUE(notes->isWindow());
    AsxToolbar* bar = notes->asxToolbar1;
    ASSERT_EQ(bar->ButtonCount(), 8);
    const struct { int index; const char* caption; const char* tip; } buttons[] = {
        {1, "New", "Open New Note"},   {2, "Open", "Open Existing Note"},
        {3, "Close", "Close a Note"},  {4, "Save", "Save Note"},
        {6, "Print", "Print Open Note"}, {8, "Done", "Close Notes"}};
    for (const auto& b : buttons) {
        EXPECT_EQ(bar->ButtonCaption(b.index), QString::fromLatin1(b.caption));
        EXPECT_EQ(bar->ButtonToolTip(b.index), QString::fromLatin1(b.tip));
    }
    EXPECT_TRUE(bar->ButtonIsSeparator(5));
    EXPECT_TRUE(bar->ButtonIsSeparator(7));
}

// With an empty note, New, Close and Done open no save dialog. Done only hides the window; it
// stays loaded.
TEST_F(NotesTest, EmptyNoteAsksForNoFileAndDoneHidesTheWindow) {
    click(New);
    click(Close);
    click(Done);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_FALSE(notes->isFormVisible());
    EXPECT_TRUE(notesWindowLoaded());
}

// No file is queued, so both save dialogs come back empty. After that, New keeps the text while
// Close clears it, and no file appears in the program folder.
TEST_F(NotesTest, CancelledDialogKeepsTheNoteForNewAndEmptiesItForClose) {
    type(QStringLiteral("foam 1.5 lb"));
    click(New);
    EXPECT_EQ(note(), QStringLiteral("foam 1.5 lb"));
    click(Close);
    EXPECT_EQ(note(), QString());
    EXPECT_EQ(kinds(), QStringList({QStringLiteral("save"), QStringLiteral("save")}));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

// The note is written as one quoted text plus CRLF. The request checked here is what the save
// dialog was asked to show.
TEST_F(NotesTest, NewWritesTheNoteThenEmptiesIt) {
    type(QStringLiteral("first"));
    dialogs.files = {path(QStringLiteral("a.kxn"))};
    click(New);
    EXPECT_EQ(note(), QString());
    EXPECT_EQ(readProgramFile(QStringLiteral("a.kxn")), QByteArray("\"first\"\r\n"));
    const Dialogs::FileRequest& r = dialogs.shown.at(0).request;
    EXPECT_EQ(r.title, QStringLiteral("Save Note File"));
    EXPECT_EQ(r.defaultExt, QStringLiteral("kxn"));
    EXPECT_EQ(r.initialDir, programFolder());
    EXPECT_TRUE(r.fileName.isEmpty());
    EXPECT_TRUE(r.overwritePrompt);
    // Only the start of the filter is checked, so more filter entries may follow it.
    EXPECT_TRUE(r.filter.startsWith(QStringLiteral("Cordane Note File (*.kxn)")));
}

TEST_F(NotesTest, SeveralLinesAreWrittenInsideTheQuotesAndReadBackWhole) {
    // The text has two line ends in a row, leading blanks, and two characters outside ASCII.
    const QString text = QStringLiteral("Blue foam: 0.35 A\n\n  Pink foam, 2 lb: 0.4 A\n\u00B0 and \u20AC kept");
    type(text);
    dialogs.files = {path(QStringLiteral("cuts.kxn"))};
    click(Save);
    EXPECT_EQ(note(), text);   // the note stays in the window
    // Each \n inside the quotes becomes \r\n, and the file is UTF-8. For example, "A\n\n  Pink" is
    // stored as "A\r\n\r\n  Pink".
    EXPECT_EQ(readProgramFile(QStringLiteral("cuts.kxn")),
              (QStringLiteral("\"Blue foam: 0.35 A\r\n\r\n  Pink foam, 2 lb: 0.4 A\r\n"
                              "\u00B0 and \u20AC kept\"\r\n")).toUtf8());
    type(QString());
    dialogs.files = {path(QStringLiteral("cuts.kxn"))};
    click(Open);
    // Opening gives back the exact text, with \n line ends, blank line and leading blanks
    // included.
    EXPECT_EQ(note(), text);
    EXPECT_EQ(dialogs.shown.last().request.title, QStringLiteral("Open Note File"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(NotesTest, OpenReplacesTheNoteAndTakesAnyLineEnds) {
    // The file mixes a lone CR, a lone LF and a CRLF. Each becomes one \n in the note, and the
    // unsaved text is replaced without a save dialog.
    writeProgramFile(QStringLiteral("old.kxn"), "\"one\rtwo\nthree\r\nfour\"\r\n");
    type(QStringLiteral("unsaved"));
    dialogs.files = {path(QStringLiteral("old.kxn"))};
    click(Open);
    EXPECT_EQ(note(), QStringLiteral("one\ntwo\nthree\nfour"));
    EXPECT_EQ(kinds(), QStringList({QStringLiteral("open")}));
}

// Only the file name of a name picked in another folder is used. Reading and writing both happen
// in the program folder, so the other folder's file is neither read nor created.
TEST_F(NotesTest, ANameChosenInAnotherFolderIsTheFileOfThatNameInTheProgramFolder) {
    writeProgramFile(QStringLiteral("shop.kxn"), "\"in the program folder\"\r\n");
    QFile other(otherFolder(QStringLiteral("shop.kxn")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("\"elsewhere\"\r\n");
    other.close();
    dialogs.files = {otherFolder(QStringLiteral("shop.kxn"))};
    click(Open);
    EXPECT_EQ(note(), QStringLiteral("in the program folder"));

    type(QStringLiteral("new"));
    dialogs.files = {otherFolder(QStringLiteral("fresh.kxn"))};
    click(Save);
    EXPECT_EQ(readProgramFile(QStringLiteral("fresh.kxn")), QByteArray("\"new\"\r\n"));
    EXPECT_FALSE(QFile::exists(otherFolder(QStringLiteral("fresh.kxn"))));
}

// A name that climbs out with ".." is cut to its file name. For example, "<folder>/../up.kxn" is
// written as up.kxn in the program folder and not in its parent.
TEST_F(NotesTest, NoChosenNameReachesOutsideTheProgramFolder) {
    const QString parent = QFileInfo(folder.path()).absolutePath();
    const struct { QString chosen; QString written; } cases[] = {
        {folder.path() + QStringLiteral("/../up.kxn"), QStringLiteral("up.kxn")},
        {QStringLiteral("../../win.kxn"), QStringLiteral("win.kxn")},
    };
    for (const auto& c : cases) {
        type(QStringLiteral("x"));
        dialogs.files = {c.chosen};
        click(Save);
        EXPECT_TRUE(QFile::exists(path(c.written))) << c.chosen.toStdString();
        EXPECT_FALSE(QFile::exists(parent + QLatin1Char('/') + c.written)) << c.chosen.toStdString();
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // A name without a file name is no note file: reported, then "Done".
    for (const QString& chosen : {QStringLiteral(".."), folder.path() + QStringLiteral("/.."),
                                 QStringLiteral("notes/")}) {
        notes->showForm();
        dialogs.shown.clear();
        type(QString());
        dialogs.files = {chosen};
        click(Open);
        EXPECT_EQ(dialogs.messages(),
                  QStringList({report(52, runtimeErrorDescription(52))})) << chosen.toStdString();
        EXPECT_FALSE(notes->isFormVisible());
    }
}

// A name with a backslash is neither cut at it nor saved as typed: the
// operator is told and picks again; nothing is read or written.
TEST_F(NotesTest, ANameWithABackslashIsRefusedWithAMessage) {
    // The backslash sits in the file-name part of each name, so it cannot be cut away like a
    // folder.
    const QStringList names{QStringLiteral("shop\\wing.kxn"), QStringLiteral("..\\..\\win.kxn"),
                            QStringLiteral("C:\\Notes\\dos.kxn")};
    // wing.kxn exists, so the end of the test can show that "shop\wing.kxn" was never read or
    // written as wing.kxn.
    writeProgramFile(QStringLiteral("wing.kxn"), "\"old\"\r\n");
    for (const QString& name : names) {
        dialogs.shown.clear();
        type(QStringLiteral("x"));
        // The first name is refused with a message and the dialog opens again. The second name,
        // good.kxn, is then written.
        dialogs.files = {otherFolder(name), path(QStringLiteral("good.kxn"))};
        click(Save);
        EXPECT_EQ(kinds(), QStringList({QStringLiteral("save"), QStringLiteral("message"), QStringLiteral("save")}))
            << name.toStdString();
        EXPECT_EQ(dialogs.messages(), QStringList{noteBackslashText(name)});

        dialogs.shown.clear();
        dialogs.files = {path(name)};
        // On Open the same name gets the same message. The note and the window stay as they were.
        click(Open);
        EXPECT_EQ(dialogs.messages(), QStringList{noteBackslashText(name)});
        EXPECT_EQ(note(), QStringLiteral("x"));
        EXPECT_TRUE(notes->isFormVisible());
    }
    // Only the accepted name produced a file, and the existing file kept its bytes.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("good.kxn"), QStringLiteral("wing.kxn")}));
    EXPECT_EQ(readProgramFile(QStringLiteral("wing.kxn")), QByteArray("\"old\"\r\n"));
}

// What the operator typed is what the file holds and what comes back.
TEST_F(NotesTest, TheNoteIsKeptAsTypedCharacterForCharacter) {
    // Each case pairs the characters typed with the UTF-8 bytes expected between the quotes. A
    // non-breaking space is two bytes, and a thin or narrow space is three.
    const struct { QString typed; QByteArray stored; } cases[] = {
        {QStringLiteral("12\u00A0in"), "12\xC2\xA0in"},   // non-breaking space
        {QStringLiteral("a\u00A0\u00A0\tb "), "a\xC2\xA0\xC2\xA0\tb "},
        {QStringLiteral("\u2009thin\u202Fspace"), "\xE2\x80\x89thin\xE2\x80\xAFspace"},
    };
    for (const auto& c : cases) {
        notes->RichTextBox1->clear();
        notes->RichTextBox1->setFocus();
        typeKeys(c.typed);
        dialogs.files = {path(QStringLiteral("typed.kxn"))};
        click(Save);
        EXPECT_EQ(readProgramFile(QStringLiteral("typed.kxn")), "\"" + c.stored + "\"\r\n")
            << c.typed.toStdString();
        notes->RichTextBox1->clear();
        dialogs.files = {path(QStringLiteral("typed.kxn"))};
        click(Open);
        // Read back with noteText rather than toPlainText, so a non-breaking space is compared as
        // itself.
        EXPECT_EQ(notes->noteText(), c.typed);
    }
    // A line break typed as Shift+Return is a line end in the file.
    notes->RichTextBox1->clear();
    typeKeys(QStringLiteral("one"));
    // Shift+Return puts a line break inside the paragraph, not a new paragraph. It must still be
    // saved as CRLF, giving "one\r\ntwo".
    QTest::keyClick(notes->RichTextBox1, Qt::Key_Return, Qt::ShiftModifier);
    typeKeys(QStringLiteral("two"));
    dialogs.files = {path(QStringLiteral("typed.kxn"))};
    click(Save);
    EXPECT_EQ(readProgramFile(QStringLiteral("typed.kxn")), QByteArray("\"one\r\ntwo\"\r\n"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(NotesTest, ANoteWrittenOnWindowsKeepsItsCurlyQuotesAndEuroSign) {
    // These bytes are not valid UTF-8. They must be read as the curly quotes, dash and euro sign
    // in the text below, and the bare \r\n inside the quotes becomes \n.
    writeProgramFile(QStringLiteral("shop.kxn"), "\"\x93" "Blue\x94 foam \x96 \x80" "12\r\nok\"\r\n");
    dialogs.files = {path(QStringLiteral("shop.kxn"))};
    click(Open);
    const QString text = QStringLiteral("\u201CBlue\u201D foam \u2013 \u20AC" "12\nok");
    EXPECT_EQ(note(), text);
    dialogs.files = {path(QStringLiteral("shop.kxn"))};
    click(Save);
    // Saving the same note writes it back as UTF-8, so the second file differs from the first in
    // bytes but holds the same text.
    EXPECT_EQ(readProgramFile(QStringLiteral("shop.kxn")),
              "\"" + QStringLiteral("\u201CBlue\u201D foam \u2013 \u20AC" "12\r\nok").toUtf8() + "\"\r\n");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(NotesTest, AReadOnlyNoteIsKeptAndReported) {
    // No write bit is set for anyone, so the save must fail without changing the file.
    const QFileDevice::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    writeProgramFile(QStringLiteral("kept.kxn"), "\"as it was\"\r\n");
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("kept.kxn")), readOnly));
    type(QStringLiteral("new text"));
    dialogs.files = {path(QStringLiteral("kept.kxn"))};
    click(Save);
    ASSERT_GE(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().front(),
              report(75, QStringLiteral("Path/File access error: ") +
                             QDir::toNativeSeparators(path(QStringLiteral("kept.kxn"))) +
                             QStringLiteral(" is read-only")));
    EXPECT_EQ(readProgramFile(QStringLiteral("kept.kxn")), QByteArray("\"as it was\"\r\n"));
    // The write bits are still clear after the failed save, so saving did not change the
    // permissions to get in.
    EXPECT_EQ(QFile::permissions(path(QStringLiteral("kept.kxn"))) &
                  (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
              QFileDevice::Permissions());
    EXPECT_EQ(note(), QStringLiteral("new text"));
}

TEST_F(NotesTest, MissingNoteFileIsReportedThenDoneAsksToSaveAndHides) {
    type(QStringLiteral("keep me"));
    dialogs.files = {otherFolder(QStringLiteral("gone.kxn"))};
    click(Open);
    // A missing file gives the open dialog, then report 53, then the Done that follows a report,
    // which asks to save. No file is queued for that save.
    ASSERT_EQ(kinds(), QStringList({QStringLiteral("open"), QStringLiteral("message"),
                                    QStringLiteral("save")}));
    EXPECT_EQ(dialogs.shown[1].text, report(53, runtimeErrorDescription(53)));
    // The expected report written out in full: the number, the description, a lone \r and the
    // module line.
    EXPECT_EQ(dialogs.shown[1].text,
              QStringLiteral("Error encountered, Error Number 53, File not found\rModule 19, ASX"));
    EXPECT_FALSE(notes->isFormVisible());
    // "Done" keeps the note in the hidden window; the next opening shows it.
    EXPECT_EQ(note(), QStringLiteral("keep me"));
    notes->showForm();
    EXPECT_EQ(notesWindow(), notes);
    EXPECT_EQ(note(), QStringLiteral("keep me"));
}

TEST_F(NotesTest, AFileThatIsNotOneQuotedTextIsReportedAndNotShown) {
    // Each content fails a different way: text without quotes, a quote that is never closed, two
    // quoted texts, a quote inside the text, and an empty file.
    const QByteArray contents[] = {
        "plain text, a first line\r\nand a second\r\n",
        "\"no closing quote\r\n",
        "\"two\" \"texts\"\r\n",
        "\"a\"b\"\r\n",
        "",
    };
    for (const QByteArray& content : contents) {
        notes->showForm();
        dialogs.shown.clear();
        writeProgramFile(QStringLiteral("odd.txt"), content);
        type(QString());
        dialogs.files = {path(QStringLiteral("odd.txt"))};
        click(Open);
        ASSERT_EQ(dialogs.messages().size(), 1) << content.constData();
        // Number 13 is used for every one of these contents.
        EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Error encountered, Error Number 13, ")));
        // The whole path, as every other reader's report names its file.
        EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral(": %1 is not a note file")
                                                       .arg(QDir::toNativeSeparators(path(QStringLiteral("odd.txt"))))))
            << dialogs.messages()[0].toStdString();
        EXPECT_TRUE(dialogs.messages()[0].endsWith(QStringLiteral("\rModule 19, ASX")));
        // A rejected file shows nothing, and the file itself is left as it was.
        EXPECT_EQ(note(), QString()) << content.constData();
        EXPECT_EQ(readProgramFile(QStringLiteral("odd.txt")), content);
    }
    // Blanks, a byte-order mark and line ends around the one text are fine.
    writeProgramFile(QStringLiteral("ok.kxn"), "\xEF\xBB\xBF\r\n  \"fine\"  \r\n\r\n");
    dialogs.files = {path(QStringLiteral("ok.kxn"))};
    click(Open);
    EXPECT_EQ(note(), QStringLiteral("fine"));
}

TEST_F(NotesTest, ReplacingAFileIsAskedOnceWhereverTheDialogWas) {
    writeProgramFile(QStringLiteral("log.kxn"), "\"old\"\r\n");
    type(QStringLiteral("new"));
    // In the program folder the dialog itself asked before replacing.
    dialogs.files = {path(QStringLiteral("log.kxn"))};
    click(Save);
    // In the program folder the dialog's own overwrite prompt is enough, so no second question
    // follows.
    EXPECT_TRUE(dialogs.shown.last().request.overwritePrompt);
    EXPECT_EQ(kinds(), QStringList({QStringLiteral("save")}));
    EXPECT_EQ(readProgramFile(QStringLiteral("log.kxn")), QByteArray("\"new\"\r\n"));

    // Picked elsewhere, the dialog knew nothing of the program folder's file:
    // asked here, "No" goes back to the dialog.
    dialogs.shown.clear();
    type(QStringLiteral("newer"));
    // The same name from another folder is queued twice: "No" to the first question sends the
    // operator back to the dialog, and "Yes" to the second writes the file.
    dialogs.files = {otherFolder(QStringLiteral("log.kxn")), otherFolder(QStringLiteral("log.kxn"))};
    dialogs.answers = {Dialogs::Answer::No, Dialogs::Answer::Yes};
    click(Save);
    EXPECT_EQ(kinds(), QStringList({QStringLiteral("save"), QStringLiteral("question"),
                                    QStringLiteral("save"), QStringLiteral("question")}));
    // Only the bare file name appears in the question, since the file replaced is the one in the
    // program folder.
    EXPECT_EQ(dialogs.shown[1].text, noteReplaceQuestion(QStringLiteral("log.kxn")));
    EXPECT_EQ(readProgramFile(QStringLiteral("log.kxn")), QByteArray("\"newer\"\r\n"));

    // "No", then cancel: nothing written.
    dialogs.shown.clear();
    type(QStringLiteral("newest"));
    // After "No", the next dialog finds no name queued, so that save writes nothing and the file
    // keeps "newer".
    dialogs.files = {otherFolder(QStringLiteral("log.kxn"))};
    dialogs.answers = {Dialogs::Answer::No};
    click(Save);
    EXPECT_EQ(readProgramFile(QStringLiteral("log.kxn")), QByteArray("\"newer\"\r\n"));
}

// A note a note file could not give back is refused before any dialog: a
// double quote would end its text, a Ctrl-Z would end the file, a NUL
// would keep it from opening again.
TEST_F(NotesTest, ANoteANoteFileCannotGiveBackIsRefusedAndStays) {
    const struct {
        QString text;
        QString message;
    } cases[] = {
        {QStringLiteral("wing 12\" chord"), noteDoubleQuoteText()},
        {QStringLiteral("first\nfoam\x1A blue"),
         noteNotReadBackText(QStringLiteral("a Ctrl-Z (end-of-file mark)"), QStringLiteral("line 2, character 5"))},
        {QStringLiteral("speed 2") + QChar(0) + QStringLiteral(" ok"),
         noteNotReadBackText(QStringLiteral("a NUL character"), QStringLiteral("character 8"))},
    };
    writeProgramFile(QStringLiteral("w.kxn"), "\"old\"\r\n");
    for (const auto& c : cases) {
        // Save, New, Close and Done all run the same check before any dialog. Only one message
        // appears, and the note and window stay.
        for (const int button : {int(Save), int(New), int(Close), int(Done)}) {
            dialogs.shown.clear();
            type(c.text);
            dialogs.files = {path(QStringLiteral("w.kxn"))};
            click(button);
            EXPECT_EQ(kinds(), QStringList({QStringLiteral("message")})) << button;
            EXPECT_EQ(dialogs.messages(), QStringList({c.message}));
            EXPECT_EQ(note(), c.text) << button;
            EXPECT_TRUE(notes->isFormVisible()) << button;
            // The queued name is cleared so a name left unused cannot be picked up by the next
            // button.
            dialogs.files.clear();
        }
    }
    // No button wrote the file, even though its name was queued each time.
    EXPECT_EQ(readProgramFile(QStringLiteral("w.kxn")), QByteArray("\"old\"\r\n"));
    EXPECT_EQ(noteNotReadBackText(QStringLiteral("a Ctrl-Z (end-of-file mark)"), QStringLiteral("line 2, character 5")),
              QStringLiteral("This note holds a Ctrl-Z (end-of-file mark) at line 2, character 5, which a note "
                             "file cannot store: the note would not open again. Remove it and save again. The "
                             "note was not saved and stays in the window."));
}

// The "Done" after a report can fail as well (here the name chosen is a
// folder): it is reported as the first was, not as an unhandled error, and
// the window stays open with the note.
TEST_F(NotesTest, ASecondFailureAfterAReportIsReportedAndTheNoteStays) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    type(QStringLiteral("keep me"));
    // The second queued name is a folder, so the Done that follows report 53 fails as well.
    dialogs.files = {otherFolder(QStringLiteral("gone.kxn")), path(QStringLiteral("sub"))};
    click(Open);
    ASSERT_EQ(kinds(), QStringList({QStringLiteral("open"), QStringLiteral("message"), QStringLiteral("save"),
                                    QStringLiteral("message")}));
    EXPECT_EQ(dialogs.shown[1].text, report(53, runtimeErrorDescription(53)));
    // Only the frame of the second report is checked, not its number.
    EXPECT_TRUE(dialogs.shown[3].text.startsWith(QStringLiteral("Error encountered, Error Number ")))
        << dialogs.shown[3].text.toStdString();
    EXPECT_TRUE(dialogs.shown[3].text.endsWith(QStringLiteral("\rModule 19, ASX")));
    // After the second failure the window stays open, unlike after a single report.
    EXPECT_TRUE(notes->isFormVisible());
    EXPECT_EQ(note(), QStringLiteral("keep me"));
}

TEST_F(NotesTest, PrintingCancelledPrintsNothing) {
    type(QStringLiteral("text"));
    // The printer dialog is refused. The PDF path is set only to prove that nothing was written.
    dialogs.printers = {false};
    dialogs.printToPdf = path(QStringLiteral("never.pdf"));
    click(Print);
    EXPECT_EQ(kinds(), QStringList({QStringLiteral("printer")}));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Print"));
    EXPECT_FALSE(QFile::exists(dialogs.printToPdf));
    EXPECT_TRUE(notes->isFormVisible());
}

TEST_F(NotesTest, PrintingTakesTheSelectionOrTheWholeNote) {
    type(QStringLiteral("first line\nsecond line\nthird"));
    // With no selection, the whole note is printed.
    EXPECT_EQ(notes->noteToPrint()->toPlainText(), note());

    QTextCursor cursor = notes->RichTextBox1->textCursor();
    // In "first line\nsecond line\nthird", positions 6 to 17 run from the "l" of "line" up to just
    // after "second", giving "line\nsecond".
    cursor.setPosition(6);
    cursor.setPosition(17, QTextCursor::KeepAnchor);
    notes->RichTextBox1->setTextCursor(cursor);
    EXPECT_EQ(notes->noteToPrint()->toPlainText(), QStringLiteral("line\nsecond"));

    // The whole note goes to paper as it is saved: a non-breaking space
    // stays one (the plain-text form of the box would make it a space).
    type(QStringLiteral("12\u00A0in\nwide"));
    // The raw text keeps the non-breaking space but separates paragraphs with
    // QChar::ParagraphSeparator. That is mapped to \n before comparing with noteText.
    EXPECT_EQ(notes->noteToPrint()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')),
              notes->noteText());
    EXPECT_TRUE(notes->noteToPrint()->toRawText().contains(QChar(0x00A0)));

    dialogs.printers = {true};
    dialogs.printToPdf = path(QStringLiteral("note.pdf"));
    click(Print);
    // Printing goes to the PDF path, so a file that starts with "%PDF" shows the note reached the
    // printer.
    EXPECT_TRUE(readProgramFile(QStringLiteral("note.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The busy cursor must be removed once printing ends.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(NotesTest, APrinterThatCannotStartIsReportedThenDone) {
    dialogs.printers = {true};
    // The PDF cannot be created in a folder that does not exist, so the printer fails to start.
    dialogs.printToPdf = path(QStringLiteral("no/such/folder/note.pdf"));
    click(Print);
    // Report 482 is followed by Done, which hides the window and restores the cursor.
    EXPECT_EQ(dialogs.messages(), QStringList({report(482, QStringLiteral("Printer error"))}));
    EXPECT_FALSE(notes->isFormVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Unlike Done, the close box unloads the window once the deferred delete runs. The next
// notesWindow() returns a fresh window with an empty note.
TEST_F(NotesTest, CloseBoxUnloadsTheWindowAndItsNote) {
    type(QStringLiteral("lost on purpose"));
    notes->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(notesWindowLoaded());
    EXPECT_EQ(notesWindow()->RichTextBox1->toPlainText(), QString());
}

} // namespace
