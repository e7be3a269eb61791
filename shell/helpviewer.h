#pragma once
#include "machine/formbase.h"

class QLabel;
class QLineEdit;
class QTextBrowser;

// The program's help document with a keyword search: a window of its own
// beside the main window, as a help viewer is.
class HelpViewer : public FormBase {
    Q_OBJECT
public:
    HelpViewer();

    // Shows the document; false when it cannot be read.
    bool openDocument(const QString& path);
    // Finds the next place of the keyword after the cursor, from the top
    // again when none follows; false when the document has none.
    bool findKeyword(const QString& keyword);
    QString documentPath() const { return path_; }

    QLineEdit* searchBox = nullptr;
    QTextBrowser* browser = nullptr;
    QLabel* searchResult = nullptr;

private:
    QString path_;
};

HelpViewer* helpViewer();
bool helpViewerLoaded();

// Shows the help document with the keyword search ready.
void showHelp(const QString& helpFile, const QString& keyword);
QString helpMissingText(const QString& helpFile);
