/*
 * Exercises the script window through its handlers: Command7 (Accept), Command1 (Edit), Command4
 * (Insert), Command6 (Delete), Command2 (Browse), Command3 (Help), Form_Activate, and toolbar
 * slots 1, 2, 3 and 8 (Load, Save, Clear, Done). Each test fills List1 directly or through Text3,
 * calls a handler, then checks scriptLines, the text box and the messages the dialog double
 * recorded. File tests queue a path in dialogs.files before the click, and the file dialog answers
 * with it. A call made with nothing queued appends nothing, as a cancel does. Some tests drive
 * real widgets through clickAsOperator and QTest so that focus and selection take part.
 */
#include "motion/speedslider.h"
#include "platform/asxtoolbar.h"
#include "platform/counter.h"
#include "platform/programfolder.h"
#include "platform/timerperiod.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QTest>
#include "tests/scripts/scriptfixture.h"
#include "tests/support/textbytes.h"
#include "tests/support/operatorclick.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Keeps the fixture's window in w. SetUp runs the base SetUp first, so the machine settings it
// writes are in place before the window is fetched.
class ScriptEditTest : public ScriptTest {
protected:
    ScriptWindow* w = nullptr;
    void SetUp() override {
        ScriptTest::SetUp();
        w = scriptWindow();
    }
    // Reads the script back as the window reports it, so the checks compare whole lists of lines.
    QStringList lines() const { return w->scriptLines(); }
    // Stands for typing a line: the whole text goes into Text3 at once, and the handlers read
    // Text3 when they are clicked.
    void type(const QString& text) { w->Text3->setText(text); }
};

TEST_F(ScriptEditTest, TheWindowCarriesItsCaptionToolbarAndDefaults) {
    EXPECT_EQ(w->objectName(), QStringLiteral("script"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cutting Scripts"));
    // Nine slots, checked 1-based. An empty caption marks a separator, so slots 4, 7 and 9 are
    // separators. That leaves Load, Save, Clear, Run, Stop and Done at 1, 2, 3, 5, 6 and 8, the
    // indices the other tests pass to asxToolbar1_ButtonClick.
    const QStringList captions{"Load", "Save", "Clear", "", "Run", "Stop", "", "Done", ""};
    const QStringList tips{"Load Cutting Script", "Save Cutting Script", "Clear Cutting Script", "",
                           "Run Cutting Script", "Stop Movement", "", "Done", ""};
    ASSERT_EQ(w->asxToolbar1->ButtonCount(), 9);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(w->asxToolbar1->ButtonIsSeparator(i), captions[i - 1].isEmpty()) << i;
        // A separator has no caption or tip to compare.
        if (captions[i - 1].isEmpty()) continue;
        EXPECT_EQ(w->asxToolbar1->ButtonCaption(i), captions[i - 1]);
        EXPECT_EQ(w->asxToolbar1->ButtonToolTip(i), tips[i - 1]);
    }
    // Text1 starts at 1. The run tests show that its value becomes DelayValueMs for a cut.
    EXPECT_EQ(w->Text1->text(), QStringLiteral("1"));
    EXPECT_TRUE(w->Frame2->isHidden());
    // Without its help document beside the program the window works on.
    EXPECT_TRUE(w->RichTextBox1->toPlainText().isEmpty());
}

TEST_F(ScriptEditTest, TheHelpDocumentComesFromTheProgramFolder) {
    // Unloading lets the next scriptWindow() build a new window, and that window reads its help
    // after the program folder below is set.
    w->unloadForm();
    // The build puts data/ beside the programs.
    setProgramFolder(QCoreApplication::applicationDirPath());
    const QString help = scriptWindow()->RichTextBox1->toPlainText();
    // Streaming the help text shows the whole document if the angle example is missing.
    EXPECT_TRUE(help.contains(QStringLiteral("angle,x,back,3,y,down,0.25"))) << help.toStdString();
}

TEST_F(ScriptEditTest, AcceptAppendsAPassingLineAndKeepsAFailingOne) {
    type("move,x,back,3");
    w->Command7_Click();
    // An extra trailing field does not fail Accept's check, so this line is appended and the box
    // is emptied.
    type("pause,250,extra");
    w->Command7_Click();
    EXPECT_EQ(lines(), (QStringList{"move,x,back,3", "pause,250,extra"}));
    EXPECT_TRUE(w->Text3->text().isEmpty());
    // An unknown direction fails. The message is shown, the text stays in the box for correction,
    // and the list keeps its two lines.
    type("move,x,up,3");
    w->Command7_Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Script error, unknown direction"});
    EXPECT_EQ(w->Text3->text(), QStringLiteral("move,x,up,3"));
    EXPECT_EQ(lines().size(), 2);
}

TEST_F(ScriptEditTest, EditThenAcceptReplacesTheLineInPlace) {
    w->List1->addItems({"move,x,back,1", "move,y,up,1", "pause,5"});
    w->List1->setCurrentRow(1);
    // Edit copies row 1 into Text3 and records the row in EditLineIndex. The next Accept therefore
    // replaces that row instead of appending.
    w->Command1_Click();
    EXPECT_EQ(w->Text3->text(), QStringLiteral("move,y,up,1"));
    EXPECT_TRUE(w->EditingLine);
    EXPECT_EQ(w->EditLineIndex, 1);
    type("move,y,down,2");
    w->Command7_Click();
    EXPECT_EQ(lines(), (QStringList{"move,x,back,1", "move,y,down,2", "pause,5"}));
    EXPECT_FALSE(w->EditingLine);
    // The next Accept appends again.
    type("speed,2");
    w->Command7_Click();
    EXPECT_EQ(lines().last(), QStringLiteral("speed,2"));
}

TEST_F(ScriptEditTest, NoSelectedLineGivesEachButtonsMessage) {
    w->List1->addItems({"pause,5"});
    // With no current row, each of Edit, Delete and Insert shows its own message. Insert shows it
    // before looking at Text3.
    w->List1->setCurrentRow(-1);
    w->Command1_Click();
    w->Command6_Click();
    w->Command4_Click();   // even with Text3 empty, nothing is checked
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Click on the script you wish to edit", "Click on the script you wish to delete",
                           "Click on the line where you wish to insert the new line of script"}));
    EXPECT_EQ(w->EditLineIndex, -1);
    EXPECT_EQ(lines(), QStringList{"pause,5"});
}

TEST_F(ScriptEditTest, InsertGoesAboveTheSelectedLineAndDeleteLeavesNoSelection) {
    w->List1->addItems({"pause,1", "pause,2"});
    w->List1->setCurrentRow(1);
    type("pause,9");
    // Insert puts Text3 above the selected row and keeps the box filled. Two clicks therefore give
    // two copies: [pause,1, pause,2] becomes [pause,1, pause,9, pause,9, pause,2].
    w->Command4_Click();
    w->Command4_Click();   // Text3 keeps its text
    EXPECT_EQ(lines(), (QStringList{"pause,1", "pause,9", "pause,9", "pause,2"}));
    w->List1->setCurrentRow(0);
    w->Command6_Click();
    EXPECT_EQ(lines(), (QStringList{"pause,9", "pause,9", "pause,2"}));
    // Delete leaves no row selected, so a second click shows the message instead of removing the
    // row that moved up.
    w->Command6_Click();   // a second Delete never takes a neighbour
    EXPECT_EQ(lines().size(), 3);
    EXPECT_EQ(dialogs.messages(), QStringList{"Click on the script you wish to delete"});
}

TEST_F(ScriptEditTest, TabbingIntoTheListSelectsNoLineForTheButtons) {
    w->List1->addItems({"pause,1", "pause,2"});
    w->showForm();
    QApplication::setActiveWindow(w->window());
    w->Text3->setFocus();
    ASSERT_TRUE(w->Text3->hasFocus());
    // Backtab makes row 0 current without selecting it. The buttons go by selection, so all three
    // below must show their messages.
    QTest::keyClick(w->Text3, Qt::Key_Backtab);   // from the text box back into the list
    ASSERT_TRUE(w->List1->hasFocus());
    ASSERT_EQ(w->List1->currentRow(), 0);   // the list's current row, yet nothing selected
    ASSERT_TRUE(w->List1->selectedItems().isEmpty());
    type("pause,9");
    // The buttons are pressed in this order, so the messages are expected in the same order.
    for (QPushButton* b : {w->Command6, w->Command1, w->Command4}) EXPECT_TRUE(clickAsOperator(b));
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Click on the script you wish to delete", "Click on the script you wish to edit",
                           "Click on the line where you wish to insert the new line of script"}));
    EXPECT_EQ(lines(), (QStringList{"pause,1", "pause,2"}));
    EXPECT_FALSE(w->EditingLine);

    // A click on a line selects it for them.
    const QRect second = w->List1->visualItemRect(w->List1->item(1));
    // A real mouse click selects pause,2, and Delete then removes exactly that line.
    QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_TRUE(clickAsOperator(w->Command6));
    EXPECT_EQ(lines(), QStringList{"pause,1"});
}

TEST_F(ScriptEditTest, AScriptHoldsAtMostTheLinesItsEditIndexReaches) {
    QStringList full;
    // Fills the list with pause,1 through pause,32767, so the list is at ScriptWindow::maxLines.
    for (int i = 0; i < ScriptWindow::maxLines; ++i) full << QStringLiteral("pause,%1").arg(i + 1);
    w->List1->addItems(full);
    const QString refused = QStringLiteral("A script holds at most 32767 lines. The line was not added.");

    type("pause,9");
    w->Command7_Click();                            // Accept appends: refused
    w->List1->setCurrentRow(5);
    // Insert is refused even with a row selected, because the list is full. Text3 keeps the
    // refused line.
    w->Command4_Click();                            // Insert: refused
    EXPECT_EQ(dialogs.messages(), (QStringList{refused, refused}));
    EXPECT_EQ(w->List1->count(), ScriptWindow::maxLines);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("pause,9"));

    // The last line is edited and replaced like any other.
    w->List1->setCurrentRow(ScriptWindow::maxLines - 1);
    w->Command1_Click();
    EXPECT_EQ(w->EditLineIndex, ScriptWindow::maxLines - 1);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("pause,32767"));
    type("pause,7");
    w->Command7_Click();
    EXPECT_EQ(lines().last(), QStringLiteral("pause,7"));
    EXPECT_EQ(lines().first(), QStringLiteral("pause,1"));

    // Load fills the list up to the limit and says what it left out.
    delete w->List1->takeItem(0);
    writeProgramFile("more.txt", "pause,100\r\npause,200\r\n");
    // Earlier refusals are cleared so that only Load's message is counted.
    dialogs.shown.clear();
    dialogs.files.push_back(path("more.txt"));
    w->asxToolbar1_ButtonClick(1);
    EXPECT_EQ(w->List1->count(), ScriptWindow::maxLines);
    EXPECT_EQ(lines().last(), QStringLiteral("pause,100"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("A script holds at most 32767 lines. "
                                                                "The lines of ")));
}

TEST_F(ScriptEditTest, AcceptOfAnEditedLineThatNoLongerExistsIsReportedAndChangesNothing) {
    w->List1->addItems({"pause,1"});
    w->List1->setCurrentRow(0);
    w->Command1_Click();
    // Clear empties the list without asking and leaves EditingLine set. Accept then points at row
    // 0, which no longer exists.
    w->asxToolbar1_ButtonClick(3);   // Clear: no question, editing state kept
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(w->EditingLine);
    type("pause,4");
    // The bad index is reported as error 5 in Command7. No line is added, and the editing state
    // and the box stay as they were.
    w->Command7_Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Error encountered, Error Number 5, Invalid procedure call or "
                                              "argument\rModule Script, Command7"});
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(w->EditingLine);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("pause,4"));
}

TEST_F(ScriptEditTest, BrowseAppendsTheChosenPathAndHelpToggles) {
    type("cut,");
    dialogs.files.push_back(QStringLiteral("/cuts/panel.ct1"));
    w->Command2_Click();
    // The first Browse takes the queued path. The second finds none and appends nothing, so Text3
    // holds "cut," plus the path once.
    w->Command2_Click();   // cancelled: nothing appended
    EXPECT_EQ(w->Text3->text(), QStringLiteral("cut,/cuts/panel.ct1"));
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].request.title, QStringLiteral("Select CUT File"));
    EXPECT_EQ(dialogs.shown[0].request.defaultExt, QStringLiteral("ct1"));
    // Help toggles Frame2 and swaps the button caption between Show Help and Hide Help.
    w->Command3_Click();
    EXPECT_FALSE(w->Frame2->isHidden());
    EXPECT_EQ(w->Command3->text(), QStringLiteral("Hide Help"));
    w->Command3_Click();
    EXPECT_TRUE(w->Frame2->isHidden());
    EXPECT_EQ(w->Command3->text(), QStringLiteral("Show Help"));
}

TEST_F(ScriptEditTest, SaveThenLoadGivesTheSameLinesAfterThoseAlreadyThere) {
    const QStringList script{"move,x,back,3", "angle,x,back,1,y,up,2", "pause,250", "speed,7.5",
                             "cut,/cuts/panel.ct1"};
    w->List1->addItems(script);
    dialogs.files.push_back(path("job.txt"));
    w->asxToolbar1_ButtonClick(2);
    // Every line is written followed by CRLF, including the last. Five lines give four joining
    // CRLFs plus the trailing one.
    EXPECT_EQ(readProgramFile("job.txt"), script.join("\r\n").toUtf8() + "\r\n");
    EXPECT_EQ(dialogs.shown[0].request.title, QStringLiteral("Save Script File"));
    EXPECT_EQ(dialogs.shown[0].request.initialDir, folder.path());

    w->List1->clear();
    w->List1->addItem(QStringLiteral("pause,1"));
    dialogs.files.push_back(path("job.txt"));
    // Load appends after pause,1 instead of replacing the list.
    w->asxToolbar1_ButtonClick(1);
    EXPECT_EQ(dialogs.shown[1].request.title, QStringLiteral("Load Script File"));
    EXPECT_EQ(lines(), QStringList{"pause,1"} + script);
}

TEST_F(ScriptEditTest, LoadSkipsFieldsThatAreNoInstructionAndReportsAFileEndingInALine) {
    writeProgramFile("mixed.txt", "move,x,back,3\r\nhello,1\r\n");
    dialogs.files.push_back(path("mixed.txt"));
    // A line whose first field names no instruction, such as hello,1, is skipped without a
    // message.
    w->asxToolbar1_ButtonClick(1);
    EXPECT_EQ(lines(), QStringList{"move,x,back,3"});

    writeProgramFile("short.txt", "pause,5\r\nmove,x,back\r\n");
    dialogs.files.push_back(path("short.txt"));
    // The file ends while a move still needs its distance. pause,5, read before it, stays in the
    // list, and error 62 is reported from LS.
    w->asxToolbar1_ButtonClick(1);
    EXPECT_EQ(lines(), (QStringList{"move,x,back,3", "pause,5"}));
    EXPECT_EQ(dialogs.messages(), QStringList{"Error encountered, Error Number 62, Input past end of "
                                              "file\rModule Script, LS"});
}

TEST_F(ScriptEditTest, AScriptSavedAsUnicodeLoadsItsLines) {
    const QString text = QStringLiteral("move,x,back,3\r\npause,250\r\n");
    // The same text is encoded as UTF-16 with a byte-order mark in each byte order. Both encodings
    // must load the same two lines without a message.
    const QByteArray le = utf16WithMark(text), be = utf16WithMark(text, false);
    for (const QByteArray& bytes : {le, be}) {
        w->List1->clear();
        writeProgramFile("unicode.txt", bytes);
        dialogs.files.push_back(path("unicode.txt"));
        w->asxToolbar1_ButtonClick(1);
        EXPECT_EQ(lines(), (QStringList{"move,x,back,3", "pause,250"}));
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ScriptEditTest, AScriptSavedAsUnicodeWithoutItsMarkIsRefusedNamingTheFile) {
    // Read as UTF-8, its NUL bytes would leave no instruction word: the
    // Load would add nothing and say nothing.
    const QString text = QStringLiteral("move,x,back,3\r\npause,250\r\n");
    w->List1->addItem(QStringLiteral("pause,1"));
    w->showForm();
    // mid(2) drops the two-byte mark, leaving raw UTF-16 that holds NUL bytes.
    for (const QByteArray& bytes : {utf16WithMark(text).mid(2), utf16WithMark(text, false).mid(2)}) {
        writeProgramFile("nomark.txt", bytes);
        dialogs.files.push_back(path("nomark.txt"));
        // Load is pressed on the real toolbar button, as the operator would press it.
        ASSERT_TRUE(clickAsOperator(w->asxToolbar1->buttonWidget(1)));
        EXPECT_EQ(dialogs.messages().value(0),
                  QStringLiteral("Error encountered, Error Number 13, Type mismatch: ") +
                      QDir::toNativeSeparators(path("nomark.txt")) +
                      QStringLiteral(" holds NUL bytes: it looks like UTF-16 (\"Unicode\") text saved without "
                                     "its byte-order mark, which cannot be read. Save it again as UTF-8, ANSI "
                                     "or Unicode with its mark\rModule Script, LS"));
        // Clearing the record makes value(0) on the next pass this pass's own message.
        dialogs.shown.clear();
        EXPECT_EQ(lines(), QStringList{"pause,1"});
        // The refused file is left byte for byte as it was.
        EXPECT_EQ(readProgramFile("nomark.txt"), bytes);
    }
}

TEST_F(ScriptEditTest, AReadOnlyScriptIsKeptAndAReplacedOneKeepsItsMode) {
    writeProgramFile("kept.txt", "pause,1\r\n");
    ASSERT_TRUE(QFile::setPermissions(path("kept.txt"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    w->List1->addItem(QStringLiteral("move,x,back,3"));
    dialogs.files.push_back(path("kept.txt"));
    // Saving over a read-only file is refused with error 75 naming the file, and its content is
    // kept.
    w->asxToolbar1_ButtonClick(2);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Error encountered, Error Number 75, Path/File access error: ") +
                          QDir::toNativeSeparators(path("kept.txt")) +
                          QStringLiteral(" is read-only\rModule Script, SS")});
    EXPECT_EQ(readProgramFile("kept.txt"), QByteArray("pause,1\r\n"));

    const QFileDevice::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup;
    writeProgramFile("shared.txt", "pause,1\r\n");
    ASSERT_TRUE(QFile::setPermissions(path("shared.txt"), shared));
    dialogs.files.push_back(path("shared.txt"));
    w->asxToolbar1_ButtonClick(2);
    EXPECT_EQ(readProgramFile("shared.txt"), QByteArray("move,x,back,3\r\n"));
    // The User flags describe the running user's own access and follow the owner bits, so they are
    // masked out. What remains must equal the group-shared mode set before the save.
    EXPECT_EQ(QFile::permissions(path("shared.txt")) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), shared);
}

TEST_F(ScriptEditTest, ActivationShowsMoveSpeedAndPairsTheTimerResolution) {
    ms().Timing.MoveSpeed = Currency::fromDouble(7.5);
    const int depth = timerPeriodDepth();
    // Help is shown first so the test can see that activation hides it again.
    w->Command3_Click();
    w->Form_Activate();
    EXPECT_TRUE(w->Frame2->isHidden());
    // The slider holds twice the move speed: 7.5 shows as 15.
    EXPECT_EQ(w->Slider1->value(), 15);
    EXPECT_EQ(w->Label6->text(), QStringLiteral("7.5"));
    // Activation takes one more timer-resolution request, and unloading the window must give it
    // back.
    EXPECT_EQ(timerPeriodDepth(), depth + 1);
    w->Slider1->setValue(9);
    // Moving the slider writes back half its value: 9 gives 4.5.
    EXPECT_EQ(ms().Timing.MoveSpeed, Currency::fromDouble(4.5));
    EXPECT_EQ(w->Label6->text(), QStringLiteral("4.5"));
    w->unloadForm();
    EXPECT_EQ(timerPeriodDepth(), depth);
}

TEST_F(ScriptEditTest, DoneHidesTheWindowWhichKeepsItsScript) {
    w->showForm();
    w->List1->addItem(QStringLiteral("pause,5"));
    // Done sets stop_flag and only hides the window. scriptWindow() still returns the same
    // instance with its lines.
    w->asxToolbar1_ButtonClick(8);
    EXPECT_EQ(w->stop_flag, 1);
    EXPECT_FALSE(w->isFormVisible());
    EXPECT_EQ(scriptWindow(), w);
    EXPECT_EQ(lines(), QStringList{"pause,5"});
}

} // namespace

// A line a script file could not give back is refused by Accept and Insert
// while it is still in the box (a Ctrl-Z would end the file there on Load,
// losing every later line; a NUL would keep it from loading; a line break
// would load as two lines), and Save refuses such a line before writing.
TEST_F(ScriptEditTest, ALineAScriptFileCannotGiveBackIsRefusedWhereItIsTyped) {
    // Positions are 1-based. "speed,2" has seven characters, so the Ctrl-Z or line break after it
    // is character 8. The NUL after "pause,25" is character 9.
    const struct {
        QString line;
        QString what;
    } cases[] = {
        {QStringLiteral("speed,2\x1A"), QStringLiteral("a Ctrl-Z (end-of-file mark) at character 8")},
        {QStringLiteral("pause,25") + QChar(0) + QStringLiteral("0"), QStringLiteral("a NUL character at character 9")},
        {QStringLiteral("speed,2\rmove,x,back,3"), QStringLiteral("a line break at character 8")},
    };
    w->showForm();
    w->List1->addItem(QStringLiteral("pause,5"));
    for (const auto& c : cases) {
        for (QPushButton* button : {w->Command7, w->Command4}) {
            SCOPED_TRACE(c.what.toStdString() + " " + button->text().toStdString());
            // Each pass clears the record so that exactly one message is expected from the button
            // just pressed.
            dialogs.shown.clear();
            // A selected row lets Insert get past its no-selection message and reach the character
            // check.
            w->List1->setCurrentRow(0);
            type(c.line);
            ASSERT_EQ(w->Text3->text(), c.line);
            EXPECT_TRUE(clickAsOperator(button));
            EXPECT_EQ(dialogs.messages(),
                      QStringList{QStringLiteral("Script error, the line holds %1, which a script file cannot store")
                                      .arg(c.what)});
            EXPECT_EQ(lines(), QStringList{"pause,5"});
            EXPECT_EQ(w->Text3->text(), c.line);
        }
    }

    writeProgramFile("job.txt", "pause,1\r\n");
    dialogs.shown.clear();
    w->List1->addItem(QStringLiteral("speed,2\x1A"));
    dialogs.files.push_back(path("job.txt"));
    w->asxToolbar1_ButtonClick(2);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Error encountered, Error Number 5, Invalid procedure call or argument: "
                                         "line 2 of the script holds a Ctrl-Z (end-of-file mark) at character 8, "
                                         "which a script file cannot store; remove it and save again\r"
                                         "Module Script, SS")});
    // Save refuses before writing, so the existing file keeps its old content.
    EXPECT_EQ(readProgramFile("job.txt"), QByteArray("pause,1\r\n"));
}
