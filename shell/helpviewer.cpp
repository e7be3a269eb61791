/*
 * Runs the help window. showHelp opens the document, puts the keyword in the search box and shows
 * the window; if the file cannot be read, it unloads the viewer and reports the file missing.
 * Pressing Enter in the box and clicking Find both run findKeyword on the box's text. findKeyword
 * searches forward and wraps to the top once. The label below the search row only ever holds a
 * not-found message.
 */
#include "shell/helpviewer.h"
#include "platform/dialogs.h"
#include "shell/programinfo.h"
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace { FormSlot<HelpViewer> slot; }

HelpViewer* helpViewer() { return slot.get(); }
bool helpViewerLoaded() { return slot.isLoaded(); }

HelpViewer::HelpViewer() : FormBase(Kind::TopLevel) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(programTitle() + QStringLiteral(" Help"));
    resize(640, 560);
    auto* layout = new QVBoxLayout(this);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search for:"), this));
    searchBox = new QLineEdit(this);
    searchBox->setObjectName(QStringLiteral("searchBox"));
    searchBox->setPlaceholderText(QStringLiteral("keyword"));
    searchRow->addWidget(searchBox, 1);
    auto* findButton = new QPushButton(QStringLiteral("Find"), this);
    searchRow->addWidget(findButton);
    layout->addLayout(searchRow);
    searchResult = new QLabel(this);
    searchResult->setObjectName(QStringLiteral("searchResult"));
    layout->addWidget(searchResult);
    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("browser"));
    browser->setOpenExternalLinks(true);
    layout->addWidget(browser, 1);

    auto find = guard([this] { findKeyword(searchBox->text()); });
    connect(searchBox, &QLineEdit::returnPressed, this, find);
    connect(findButton, &QPushButton::clicked, this, find);
}

bool HelpViewer::openDocument(const QString& path) {
    // The path must be both a regular file and readable. On failure, path_ and the document
    // already shown stay as they were.
    if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable()) return false;
    path_ = path;
    browser->setSource(QUrl::fromLocalFile(path));
    searchResult->clear();
    return true;
}

bool HelpViewer::findKeyword(const QString& keyword) {
    const QString word = keyword.trimmed();
    // A blank or all-space keyword searches nothing; it clears any old not-found message and
    // reports false.
    if (word.isEmpty()) {
        searchResult->clear();
        return false;
    }
    // The first find starts at the cursor. If it fails, a second find from the start covers the
    // text above, so repeated Finds cycle through every match.
    bool found = browser->find(word);
    if (!found) {
        browser->moveCursor(QTextCursor::Start);
        found = browser->find(word);
    }
    searchResult->setText(found ? QString() : QStringLiteral("\"%1\" was not found in the help.").arg(word));
    return found;
}

QString helpMissingText(const QString& helpFile) {
    // Separators are converted so the path in the message looks like the platform's own paths.
    return QStringLiteral("The help file %1 could not be opened.").arg(QDir::toNativeSeparators(helpFile));
}

void showHelp(const QString& helpFile, const QString& keyword) {
    HelpViewer* viewer = helpViewer();
    // helpViewer() has already loaded the viewer, so on an unreadable file it is unloaded again
    // rather than left loaded and empty.
    if (!viewer->openDocument(helpFile)) {
        viewer->unloadForm();
        dialogs().message(helpMissingText(helpFile), {}, Dialogs::Icon::Information);
        return;
    }
    // The keyword is only placed in the box, not searched for; the operator starts the search.
    viewer->searchBox->setText(keyword);
    viewer->showForm();
    viewer->searchBox->setFocus();
}
