#include "shell/noteswindow.h"
#include "machine/errorreport.h"
#include "machine/textreadback.h"
#include "machine/textrecords.h"
#include "platform/asxtoolbar.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "platform/runtimeerror.h"
#include "platform/waitcursor.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {
FormSlot<NotesWindow> slot;

const QString routineTag = QStringLiteral("Module 19, ASX");

const QString newFilter = QStringLiteral("Cordane Note File (*.kxn);;Text File (*.txt);;All (*)");
const QString noteFilter = QStringLiteral("kxn File (*.kxn);;Text File (*.txt);;All (*)");

Dialogs::FileRequest noteRequest(const QString& title, const QString& filter) {
    Dialogs::FileRequest r;
    r.title = title;
    r.filter = filter;
    r.defaultExt = QStringLiteral("kxn");
    r.initialDir = programFolder();
    r.fileName.clear();
    r.mustExist = false;
    r.overwritePrompt = true;
    return r;
}

bool isBlankOrLineEnd(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The note of a note file: one text in double quotes with nothing but
// blanks and line ends around it. Anything else is no note file: reading only
// its first field would show part of it, and saving that back would lose the
// rest.
std::optional<QString> theOneTextRecord(const QString& text) {
    qsizetype open = 0;
    while (open < text.size() && isBlankOrLineEnd(text[open])) ++open;
    if (open >= text.size() || text[open] != QLatin1Char('"')) return std::nullopt;
    const qsizetype close = text.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0) return std::nullopt;
    for (qsizetype i = close + 1; i < text.size(); ++i)
        if (!isBlankOrLineEnd(text[i])) return std::nullopt;
    return text.mid(open + 1, close - open - 1);
}

// The folder a dialog's answer names, as the file system sees it.
QString folderOf(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = QFileInfo(info.absolutePath()).canonicalFilePath();
    return canonical.isEmpty() ? info.absolutePath() : canonical;
}

// The file name part of a name chosen in a dialog, which names its folders
// with "/".
QString chosenFileName(const QString& chosen) { return chosen.mid(chosen.lastIndexOf(QLatin1Char('/')) + 1); }

// A backslash name is refused with a message rather than saved or read
// under the part after it.
bool refusedForBackslash(const QString& chosen) {
    const QString name = chosenFileName(chosen);
    if (!name.contains(QLatin1Char('\\'))) return false;
    dialogs().message(noteBackslashText(name), {}, Dialogs::Icon::Warning);
    return true;
}

QString programFolderPath() {
    const QString canonical = QFileInfo(programFolder()).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(programFolder()).absoluteFilePath() : canonical;
}
} // namespace

NotesWindow* notesWindow() { return slot.get(); }
bool notesWindowLoaded() { return slot.isLoaded(); }

QString noteFilePath(const QString& chosen) {
    const QString name = chosenFileName(chosen);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        raiseError(Err::BadFileNameOrNumber);
    return programFile(name);
}

QString readNoteFile(const QString& path) {
    const std::optional<QString> record = theOneTextRecord(readWholeTextFile(path));
    if (!record)
        raiseError(Err::TypeMismatch,
                   QStringLiteral("Type mismatch: %1 is not a note file (one text in double quotes)")
                       .arg(QDir::toNativeSeparators(path)));
    QString note = *record;
    note.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    note.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return note;
}

void writeNoteFile(const QString& path, const QString& note) {
    QString text = note;
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    writeRecordFile(path, {{RecordField::text(text)}});
}

QString noteDoubleQuoteText() {
    return QStringLiteral("This note holds a double quote (\"), which a note file cannot store. "
                          "Replace each double quote, for example by two single quotes, and save "
                          "again. The note was not saved and stays in the window.");
}

QString noteNotReadBackText(const QString& character, const QString& place) {
    return QStringLiteral("This note holds %1 at %2, which a note file cannot store: the note would "
                          "not open again. Remove it and save again. The note was not saved and "
                          "stays in the window.")
        .arg(character, place);
}

QString noteBackslashText(const QString& fileName) {
    return QStringLiteral("The name %1 holds a backslash (\\), which a note file name cannot hold. "
                          "Choose a name without one.")
        .arg(fileName);
}

QString noteReplaceQuestion(const QString& fileName) {
    return QStringLiteral("%1 already exists in the program folder.\nDo you want to replace it?")
        .arg(fileName);
}

NotesWindow::NotesWindow() : FormBase(Kind::TopLevel) {
    setObjectName(QStringLiteral("Form19"));
    setWindowTitle(QStringLiteral("Notes"));
    resize(twipsToPixelsX(7200), twipsToPixelsY(5400));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    asxToolbar1 = new AsxToolbar(this);
    asxToolbar1->setObjectName(QStringLiteral("asxToolbar1"));
    asxToolbar1->addButton(QStringLiteral("New"), QStringLiteral("New"), QStringLiteral("Open New Note"));
    asxToolbar1->addButton(QStringLiteral("Open"), QStringLiteral("Open"),
                           QStringLiteral("Open Existing Note"));
    asxToolbar1->addButton(QStringLiteral("Close"), QStringLiteral("Close"), QStringLiteral("Close a Note"));
    asxToolbar1->addButton(QStringLiteral("Save"), QStringLiteral("Save"), QStringLiteral("Save Note"));
    asxToolbar1->addSeparator();
    asxToolbar1->addButton(QStringLiteral("Print"), QStringLiteral("Print"),
                           QStringLiteral("Print Open Note"));
    asxToolbar1->addSeparator();
    asxToolbar1->addButton(QStringLiteral("Done"), QStringLiteral("Done"), QStringLiteral("Close Notes"));
    layout->addWidget(asxToolbar1);

    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    // Only the plain text is stored, so nothing else may come in.
    RichTextBox1->setAcceptRichText(false);
    layout->addWidget(RichTextBox1, 1);

    connect(asxToolbar1, &AsxToolbar::ButtonClick, this,
            [this](int index) { guarded([this, index] { asxToolbar1_ButtonClick(index); }); });
}

void NotesWindow::asxToolbar1_ButtonClick(int index) {
    try {
        switch (index) {
        case 1: NewNote(); break;
        case 2: OpenNote(); break;
        case 3: CloseNote(); break;
        case 4: SaveNote(); break;
        case 6: PrintNote(); break;
        case 8: CloseNotes(); break;
        default: return;   // the separators
        }
        return;
    } catch (const RuntimeError& e) {
        ErrorReport(e, routineTag);
    }
    // The "Done" that follows a report may fail in turn (the same folder
    // refusing the save): that is reported the same way, and the window
    // stays open with the note in it.
    try {
        CloseNotes();
    } catch (const RuntimeError& e) {
        ErrorReport(e, routineTag);
    }
}

bool NotesWindow::noteIsEmpty() const { return RichTextBox1->document()->isEmpty(); }

bool NotesWindow::refusedAsUnstorable() {
    const QString note = noteText();
    if (!fitsRecordText(note)) {
        dialogs().message(noteDoubleQuoteText(), {}, Dialogs::Icon::Warning);
        return true;
    }
    const CharacterNotReadBack lost = firstCharacterNotReadBack(note);
    if (!lost) return false;
    dialogs().message(noteNotReadBackText(lost.name, placeInText(note, lost.index)), {},
                      Dialogs::Icon::Warning);
    return true;
}

// The note file for a save, or empty when cancelled. The dialog asks before
// replacing a file in the folder it shows; the note goes to the program
// folder, so a name picked elsewhere is asked about here, and "No" leads back
// to the dialog as it does there.
QString NotesWindow::chooseSaveFile(const QString& filter) {
    for (;;) {
        const QString chosen =
            dialogs().saveFile(noteRequest(QStringLiteral("Save Note File"), filter));
        if (chosen.isEmpty()) return {};
        if (refusedForBackslash(chosen)) continue;   // back to the dialog
        const QString target = noteFilePath(chosen);
        const bool dialogAsked = folderOf(chosen) == programFolderPath();
        if (dialogAsked || !QFileInfo::exists(target)) return target;
        const QString name = QFileInfo(target).fileName();
        if (dialogs().question(noteReplaceQuestion(name), QStringLiteral("Save Note File")) ==
            Dialogs::Answer::Yes)
            return target;
    }
}

void NotesWindow::NewNote() {
    if (noteIsEmpty()) return;
    if (refusedAsUnstorable()) return;
    const QString target = chooseSaveFile(newFilter);
    if (target.isEmpty()) return;
    writeNoteFile(target, noteText());
    RichTextBox1->clear();
}

void NotesWindow::OpenNote() {
    const QString chosen =
        dialogs().openFile(noteRequest(QStringLiteral("Open Note File"), noteFilter));
    if (chosen.isEmpty()) return;
    if (refusedForBackslash(chosen)) return;
    const QString note = readNoteFile(noteFilePath(chosen));
    RichTextBox1->setPlainText(note);
}

NotesWindow::SaveResult NotesWindow::SaveNote() {
    if (refusedAsUnstorable()) return SaveResult::Refused;
    const QString target = chooseSaveFile(noteFilter);
    if (target.isEmpty()) return SaveResult::Cancelled;
    writeNoteFile(target, noteText());
    return SaveResult::Saved;
}

void NotesWindow::CloseNote() {
    // A cancelled dialog still empties the note: the operator chose not to
    // keep it. A refused note stays, since nothing has been stored.
    if (!noteIsEmpty() && SaveNote() == SaveResult::Refused) return;
    RichTextBox1->clear();
}

void NotesWindow::CloseNotes() {
    if (!noteIsEmpty() && SaveNote() == SaveResult::Refused) return;
    hideForm();
}

QString NotesWindow::noteText() const {
    // The plain-text form would turn a non-breaking space into a space;
    // only the document's own line and paragraph marks are changed.
    QString text = RichTextBox1->document()->toRawText();
    for (QChar& c : text) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0:   // start and end of a frame
        case 0xFDD1: c = QLatin1Char('\n'); break;
        default: break;
        }
    }
    return text;
}

std::unique_ptr<QTextDocument> NotesWindow::noteToPrint() const {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(RichTextBox1->font());
    const QTextCursor selection = RichTextBox1->textCursor();
    if (selection.hasSelection())
        QTextCursor(document.get()).insertFragment(selection.selection());
    else
        document->setPlainText(noteText());
    return document;
}

void NotesWindow::PrintNote() {
    QPrinter printer(QPrinter::HighResolution);
    if (!dialogs().choosePrinter(&printer, QStringLiteral("Print"))) return;
    WaitCursor hourglass;
    noteToPrint()->print(&printer);
    if (printer.printerState() == QPrinter::Error)
        raiseError(482, QStringLiteral("Printer error"));
}
