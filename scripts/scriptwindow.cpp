/*
 * Builds the cutting-script window and handles its buttons. A line typed into Text3 is checked for
 * read-back and syntax before the list takes it: Accept adds it at the end or in place of the line
 * Edit recorded, and Insert puts it before the selected line. The list is the script: Save writes
 * it, Load appends a file's lines up to maxLines, Clear empties it, and Run and Stop hand the
 * window and stop_flag to the script runner. Every editing action runs under reported, so a
 * runtime error shows its report and the window stays open.
 */
#include "scripts/scriptwindow.h"
#include "machine/errorreport.h"
#include "machine/namedcontrols.h"
#include "motion/speedslider.h"
#include "motion/stopmovement.h"
#include "platform/asxtoolbar.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "platform/richtextreader.h"
#include "platform/runtimeerror.h"
#include "scripts/checkscriptline.h"
#include "scripts/scriptfile.h"
#include "scripts/scriptrunner.h"
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>

namespace {

// Holds the one window that scriptWindow() and scriptWindowLoaded() answer about.
FormSlot<ScriptWindow> slot;

// Runs an editing action with its error report.
void reported(const char* tag, const std::function<void()>& action) {
    // Only RuntimeError is caught here; ScriptWindowGone or any other exception passes on to the
    // caller.
    try {
        action();
    } catch (const RuntimeError& e) {
        ErrorReport(e, QString::fromLatin1(tag));
    }
}

// Shared by Load and Save; Load turns the overwrite prompt off and Save keeps it.
Dialogs::FileRequest scriptFileRequest(const QString& title) {
    Dialogs::FileRequest r;
    r.title = title;
    r.filter = QStringLiteral("TXT File (*.txt *.TXT);;All (*)");
    r.defaultExt = QStringLiteral("txt");
    r.initialDir = programFolder();
    r.overwritePrompt = true;
    return r;
}

// A line taken into the list would be saved as it stands; one a script
// file cannot give back is refused here, where the operator still has it
// in the box, not at the save.
bool refusedAsNotReadBack(const QString& line) {
    const QString lost = scriptLineNotReadBack(line);
    if (lost.isEmpty()) return false;
    dialogs().message(QStringLiteral("Script error, the line holds %1, which a script file cannot store").arg(lost));
    return true;
}

} // namespace

ScriptWindow* scriptWindow() { return slot.get(); }
bool scriptWindowLoaded() { return slot.isLoaded(); }

ScriptWindow::ScriptWindow() {
    setObjectName(QStringLiteral("script"));
    setWindowTitle(QStringLiteral("Cutting Scripts"));
    auto* layout = new QVBoxLayout(this);

    asxToolbar1 = new AsxToolbar(this);
    asxToolbar1->setObjectName(QStringLiteral("asxToolbar1"));
    // The indices asxToolbar1_ButtonClick switches on count each separator as a place: Load 1,
    // Save 2, Clear 3, Run 5, Stop 6, Done 8. A button added or moved here shifts those numbers.
    asxToolbar1->addButton(QStringLiteral("Load"), {}, QStringLiteral("Load Cutting Script"));
    asxToolbar1->addButton(QStringLiteral("Save"), {}, QStringLiteral("Save Cutting Script"));
    asxToolbar1->addButton(QStringLiteral("Clear"), {}, QStringLiteral("Clear Cutting Script"));
    asxToolbar1->addSeparator();
    asxToolbar1->addButton(QStringLiteral("Run"), {}, QStringLiteral("Run Cutting Script"));
    asxToolbar1->addButton(QStringLiteral("Stop"), {}, QStringLiteral("Stop Movement"));
    asxToolbar1->addSeparator();
    asxToolbar1->addButton(QStringLiteral("Done"), {}, QStringLiteral("Done"));
    asxToolbar1->addSeparator();
    layout->addWidget(asxToolbar1);

    Frame1 = new QGroupBox(QStringLiteral("Script Window"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* edit = new QGridLayout(Frame1);
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    edit->addWidget(List1, 0, 0, 1, 4);
    Label1 = namedLabel(Frame1, "Label1", QStringLiteral("Enter / Edit Script"));
    edit->addWidget(Label1, 1, 0, 1, 4);
    Text3 = namedTextBox(Frame1, "Text3", QString());
    edit->addWidget(Text3, 2, 0, 1, 4);
    Command1 = namedButton(Frame1, "Command1", QStringLiteral("Edit"));
    Command6 = namedButton(Frame1, "Command6", QStringLiteral("Delete"));
    Command4 = namedButton(Frame1, "Command4", QStringLiteral("Insert"));
    Command7 = namedButton(Frame1, "Command7", QStringLiteral("Accept"));
    edit->addWidget(Command1, 3, 0);
    edit->addWidget(Command6, 3, 1);
    edit->addWidget(Command4, 3, 2);
    edit->addWidget(Command7, 3, 3);
    layout->addWidget(Frame1);

    auto* row = new QHBoxLayout;
    Command2 = namedButton(this, "Command2", QStringLiteral("Browse"));
    Command3 = namedButton(this, "Command3", QStringLiteral("Show Help"));
    row->addWidget(Command2);
    row->addWidget(Command3);
    layout->addLayout(row);

    Label2 = namedLabel(this, "Label2", QStringLiteral("Delay Value (milliseconds)"));
    // The delay in milliseconds that a cut line dwells at each delay point; it starts at 1.
    Text1 = namedTextBox(this, "Text1", QStringLiteral("1"));
    layout->addWidget(Label2);
    layout->addWidget(Text1);

    Label3 = namedLabel(this, "Label3", QStringLiteral("Cut Speed in./minute"));
    Label6 = namedLabel(this, "Label6", QString());
    Slider1 = new SpeedSlider(this, Label6);
    layout->addWidget(Label3);
    layout->addWidget(Slider1);
    layout->addWidget(Label6);

    Frame2 = new QGroupBox(QStringLiteral("Help Window"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* help = new QVBoxLayout(Frame2);
    RichTextBox1 = new QTextEdit(Frame2);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    help->addWidget(RichTextBox1);
    layout->addWidget(Frame2);
    // Hidden until Show Help is pressed; Form_Activate hides it again each time the window is
    // activated.
    Frame2->hide();
    // The help document lives beside the program; without it the box stays
    // empty and the window works on.
    QFile helpFile(programFile(QStringLiteral("helpscript.rtf")));
    if (helpFile.open(QIODevice::ReadOnly)) readRtf(helpFile.readAll(), RichTextBox1->document());

    connect(Command1, &QPushButton::clicked, this, guard([this] { Command1_Click(); }));
    connect(Command6, &QPushButton::clicked, this, guard([this] { Command6_Click(); }));
    connect(Command4, &QPushButton::clicked, this, guard([this] { Command4_Click(); }));
    connect(Command7, &QPushButton::clicked, this, guard([this] { Command7_Click(); }));
    connect(Command2, &QPushButton::clicked, this, guard([this] { Command2_Click(); }));
    connect(Command3, &QPushButton::clicked, this, guard([this] { Command3_Click(); }));
    connect(asxToolbar1, &AsxToolbar::ButtonClick, this,
            [this](int index) { guarded([this, index] { asxToolbar1_ButtonClick(index); }); });
}

QStringList ScriptWindow::scriptLines() const {
    QStringList lines;
    for (int i = 0; i < List1->count(); ++i) lines << List1->item(i)->text();
    return lines;
}

int ScriptWindow::selectedRow() const {
    const QListWidgetItem* item = List1->currentItem();
    return item && item->isSelected() ? List1->currentRow() : -1;
}

bool ScriptWindow::roomForALine() const {
    // Takes lines while fewer than maxLines stand, so at 32767 lines the next add is refused.
    if (List1->count() < maxLines) return true;
    dialogs().message(QStringLiteral("A script holds at most %1 lines. The line was not added.").arg(maxLines));
    return false;
}

void ScriptWindow::Command1_Click() {
    reported("Module Script, Command1", [this] {
        // The cast cannot overflow: every add, insert and load keeps the list at or below
        // maxLines, so a row is at most 32766, which fits in int16_t.
        EditLineIndex = static_cast<int16_t>(selectedRow());
        if (EditLineIndex < 0) {
            dialogs().message(QStringLiteral("Click on the script you wish to edit"));
            return;
        }
        Text3->setText(List1->item(EditLineIndex)->text());
        // Accept then replaces the row at this index, whatever line stands there by then.
        EditingLine = true;
    });
}

void ScriptWindow::Command6_Click() {
    reported("Module Script, Command6", [this] {
        const int row = selectedRow();
        if (row < 0) {
            dialogs().message(QStringLiteral("Click on the script you wish to delete"));
            return;
        }
        // takeItem hands the removed item to the caller, so it is deleted here.
        delete List1->takeItem(row);
        // No line stays selected, so a second Delete never takes the
        // neighbour the operator did not pick.
        List1->setCurrentRow(-1);
    });
}

void ScriptWindow::Command4_Click() {
    reported("Module Script, Command4", [this] {
        const int row = selectedRow();
        if (row < 0) {
            dialogs().message(
                QStringLiteral("Click on the line where you wish to insert the new line of script"));
            return;
        }
        // The checks run in this order, each with its own message: read-back, then the line check,
        // then room. On a refusal the text stays in the box.
        if (refusedAsNotReadBack(Text3->text())) return;
        if (!CheckScriptLine(Text3->text())) return;
        if (!roomForALine()) return;
        // The new line goes before the selected one: with row 2 selected it becomes row 2, and the
        // old row 2 moves to 3.
        List1->insertItem(row, Text3->text());
    });
}

void ScriptWindow::Command7_Click() {
    reported("Module Script, Command7", [this] {
        const QString text = Text3->text();
        if (refusedAsNotReadBack(text)) return;
        if (!CheckScriptLine(text)) return;
        if (EditingLine) {
            // If the list has shrunk below the recorded index since Edit, this raises
            // InvalidProcedureCall; reported shows it, and EditingLine and the box stay as they
            // were.
            if (EditLineIndex < 0 || EditLineIndex >= List1->count()) raiseError(Err::InvalidProcedureCall);
            delete List1->takeItem(EditLineIndex);
            List1->insertItem(EditLineIndex, text);
            EditingLine = false;
        } else {
            // Only an added line needs room; a replaced line leaves the count unchanged.
            if (!roomForALine()) return;
            List1->addItem(text);
        }
        // Cleared only after the line was taken.
        Text3->clear();
    });
}

void ScriptWindow::Command2_Click() {
    Dialogs::FileRequest r;
    r.title = QStringLiteral("Select CUT File");
    r.filter = QStringLiteral("CUT File (*.ct1 *.CT1);;All (*)");
    r.defaultExt = QStringLiteral("ct1");
    r.overwritePrompt = true;
    const QString chosen = dialogs().openFile(r);
    if (chosen.isEmpty()) return;
    // The chosen path is appended to what is already typed, so a line begun as a cut instruction
    // ends with the file's path.
    Text3->setText(Text3->text() + chosen);
}

void ScriptWindow::Command3_Click() {
    // The button text names the next action: Hide Help while the help frame shows.
    if (Frame2->isHidden()) {
        Command3->setText(QStringLiteral("Hide Help"));
        Frame2->show();
    } else {
        Command3->setText(QStringLiteral("Show Help"));
        Frame2->hide();
    }
}

void ScriptWindow::LoadScript() {
    reported("Module Script, LS", [this] {
        Dialogs::FileRequest r = scriptFileRequest(QStringLiteral("Load Script File"));
        // The request is shared with Save; opening a file has nothing to overwrite.
        r.overwritePrompt = false;
        const QString chosen = dialogs().openFile(r);
        if (chosen.isEmpty()) return;
        // Lines past the limit are left in the file, and the operator told
        // once; those loaded before the limit stay, as after a read error.
        bool full = false;
        // A read error from readScriptFile (53 or 62) is shown by reported; the lines added before
        // it stay in the list.
        readScriptFile(chosen, [this, &full](const QString& line) {
            // Lines are appended after those already in the list; Load does not clear it first.
            if (List1->count() < maxLines) List1->addItem(line);
            else full = true;
        });
        // One message covers all refused lines and comes after the whole file was read.
        if (full)
            dialogs().message(QStringLiteral("A script holds at most %1 lines. The lines of %2 past that "
                                             "were not loaded.")
                                  .arg(maxLines)
                                  .arg(QDir::toNativeSeparators(chosen)));
    });
}

void ScriptWindow::SaveScript() {
    reported("Module Script, SS", [this] {
        const QString chosen = dialogs().saveFile(scriptFileRequest(QStringLiteral("Save Script File")));
        if (chosen.isEmpty()) return;
        // writeScriptFile refuses with error 5, before writing anything, when any line would not
        // read back.
        writeScriptFile(chosen, scriptLines());
    });
}

void ScriptWindow::ClearScript() {
    reported("Module Script, CS", [this] { List1->clear(); });
}

void ScriptWindow::asxToolbar1_ButtonClick(int index) {
    // Indices 4 and 7 are separators and fall to the default.
    switch (index) {
    case 1: LoadScript(); break;
    case 2: SaveScript(); break;
    case 3: ClearScript(); break;
    case 5: RunScript(*this); break;
    // stop_flag, handed to StopMovement here, is what the step loops and the runner's run pass
    // check after each round of events.
    case 6: StopMovement(stop_flag); break;
    case 8: Done(); break;
    default: break;
    }
}

void ScriptWindow::Form_Activate() {
    Frame2->hide();
    Command3->setText(QStringLiteral("Show Help"));
    activateStepping(Slider1, Slider1);
}
