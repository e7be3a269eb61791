#pragma once
#include "machine/formbase.h"
#include <QString>
#include <memory>

class AsxToolbar;
class QTextDocument;
class QTextEdit;

// "Notes": the operator's free-text note, kept in note files in the program
// folder. A top-level window; "Done" hides it with the note still in it.
class NotesWindow : public FormBase {
    Q_OBJECT
public:
    NotesWindow();

    QTextEdit* RichTextBox1 = nullptr;
    AsxToolbar* asxToolbar1 = nullptr;

    // Runs the button's action; an error in it is reported, then "Done" runs.
    void asxToolbar1_ButtonClick(int index);

    void NewNote();
    void OpenNote();
    void CloseNote();
    // What became of the note: a name given and written, the dialog
    // cancelled, or the note refused because a note file cannot hold it.
    enum class SaveResult { Saved, Cancelled, Refused };
    SaveResult SaveNote();
    void PrintNote();
    void CloseNotes();

    // What "Print" puts on paper: the selected text, or, when nothing is
    // selected, the whole note as it is saved (noteText()).
    std::unique_ptr<QTextDocument> noteToPrint() const;

    // The note exactly as typed (a non-breaking space stays one), with '\n'
    // between its lines.
    QString noteText() const;

private:
    bool noteIsEmpty() const;
    // Shows why the note cannot be stored as it stands (a double quote, a
    // character a note file would not give back) and answers true.
    bool refusedAsUnstorable();
    QString chooseSaveFile(const QString& filter);
};

NotesWindow* notesWindow();
bool notesWindowLoaded();

// The note file of a name chosen in a dialog: its file name alone, in the
// program folder. A name without a file name (empty, "." or "..") is
// error 52, so no name reaches outside the folder.
QString noteFilePath(const QString& chosen);
// The one text record of a note file, line ends as in a text box ('\n').
// Errors 53 / 75 as the record reader raises them; error 13 naming the
// file's full path when it is not one text in double quotes.
QString readNoteFile(const QString& path);
// Writes the note as one text record, line ends CR LF, replacing the file
// whole or not at all.
void writeNoteFile(const QString& path, const QString& note);

// Shown instead of saving a note that holds a double quote.
QString noteDoubleQuoteText();
// Shown instead of saving a note that holds a character a note file would
// not give back (a Ctrl-Z, a NUL), named with its place.
QString noteNotReadBackText(const QString& character, const QString& place);
// Shown for a chosen name whose file name holds a backslash: on one system
// it would name a folder, on another a different file than the one typed.
QString noteBackslashText(const QString& fileName);
// Asked when a name chosen in another folder already names a note file in
// the program folder.
QString noteReplaceQuestion(const QString& fileName);
