#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;
class QPrinter;

// Every message box, question, input box, file and printer dialog of the
// programs goes through this one seam, so tests script the answers and read
// back the exact words shown.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Answer { Ok, Yes, No, Cancel };

    struct FileRequest {
        QString title;
        QString filter;          // "Cut Files (*.ct1)|*.ct1" style is converted by the caller
        QString defaultExt;
        QString initialDir;
        QString fileName;        // preset name
        bool mustExist = false;
        bool overwritePrompt = false;
    };

    virtual ~Dialogs() = default;

    // OK-only message box. An empty title shows the program title.
    virtual void message(const QString& text, const QString& title = {},
                         Icon icon = Icon::None) = 0;
    // Yes/No question.
    virtual Answer question(const QString& text, const QString& title = {}) = 0;
    // Input box: the typed text, or an empty string when cancelled
    // (*cancelled says which).
    virtual QString input(const QString& prompt, const QString& title = {},
                          const QString& defaultText = {}, bool* cancelled = nullptr) = 0;
    // File dialogs: the chosen path, or empty when cancelled.
    virtual QString openFile(const FileRequest& request) = 0;
    virtual QString saveFile(const FileRequest& request) = 0;
    // Printer dialog: true when the operator chose to print with *printer.
    virtual bool choosePrinter(QPrinter* printer, const QString& title) = 0;

    // The program title that a message box without a title of its own shows.
    static QString programTitle();
    static void setProgramTitle(const QString& title);
};

// The dialogs in use (the Qt ones unless a test installed its own).
Dialogs& dialogs();
// Installs a replacement (tests); nullptr restores the Qt dialogs.
void setDialogs(Dialogs* replacement);

// The Qt implementation: real modal dialogs with the active window as owner.
class QtDialogs : public Dialogs {
public:
    void message(const QString& text, const QString& title, Icon icon) override;
    Answer question(const QString& text, const QString& title) override;
    QString input(const QString& prompt, const QString& title,
                  const QString& defaultText, bool* cancelled) override;
    QString openFile(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;
    bool choosePrinter(QPrinter* printer, const QString& title) override;
};
