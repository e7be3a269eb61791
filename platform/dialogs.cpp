/*
 * Holds the program title and the Dialogs implementation in use as file-level state, and
 * implements the Qt dialogs. Each of them is modal and owned by the active window. Message,
 * question and input boxes fall back to the program title when given an empty title and pass their
 * text through withLineBreaks. The two file dialogs share one builder and return an empty string
 * when cancelled or when nothing was selected.
 */
#include "platform/dialogs.h"
#include "platform/linebreaks.h"
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {
QString title = QStringLiteral("Cordane 3.0");
QtDialogs qtDialogs;
// Tests replace this pointer through setDialogs; it starts at the Qt implementation and falls back
// to it when given null.
Dialogs* current = &qtDialogs;

QString titleOr(const QString& t) { return t.isEmpty() ? Dialogs::programTitle() : t; }

// Icon::None maps to NoIcon, and so does any value the switch does not list.
QMessageBox::Icon qtIcon(Dialogs::Icon icon) {
    switch (icon) {
    case Dialogs::Icon::Information: return QMessageBox::Information;
    case Dialogs::Icon::Warning: return QMessageBox::Warning;
    case Dialogs::Icon::Critical: return QMessageBox::Critical;
    case Dialogs::Icon::Question: return QMessageBox::Question;
    case Dialogs::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}
}

QString Dialogs::programTitle() { return title; }
void Dialogs::setProgramTitle(const QString& t) { title = t; }

Dialogs& dialogs() { return *current; }
void setDialogs(Dialogs* replacement) { current = replacement ? replacement : &qtDialogs; }

void QtDialogs::message(const QString& text, const QString& t, Icon icon) {
    QMessageBox box(qtIcon(icon), titleOr(t), withLineBreaks(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

Dialogs::Answer QtDialogs::question(const QString& text, const QString& t) {
    const auto r = QMessageBox::question(QApplication::activeWindow(), titleOr(t), withLineBreaks(text),
                                         QMessageBox::Yes | QMessageBox::No);
    // Any answer other than Yes, closing the box included, counts as No.
    return r == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

QString QtDialogs::input(const QString& prompt, const QString& t, const QString& defaultText,
                         bool* cancelled) {
    bool ok = false;
    const QString s = QInputDialog::getText(QApplication::activeWindow(), titleOr(t),
                                            withLineBreaks(prompt), QLineEdit::Normal, defaultText, &ok);
    // The cancelled pointer is optional; when given, it tells a cancel apart from an accepted
    // empty text, since both return an empty string.
    if (cancelled) *cancelled = !ok;
    return ok ? s : QString();
}

static QFileDialog* makeFileDialog(const Dialogs::FileRequest& r) {
    auto* d = new QFileDialog(QApplication::activeWindow(), r.title, r.initialDir, r.filter);
    d->setDefaultSuffix(r.defaultExt);
    if (!r.fileName.isEmpty()) d->selectFile(r.fileName);
    d->setOption(QFileDialog::DontUseNativeDialog, false);
    return d;
}

QString QtDialogs::openFile(const FileRequest& r) {
    std::unique_ptr<QFileDialog> d(makeFileDialog(r));
    d->setAcceptMode(QFileDialog::AcceptOpen);
    // With mustExist only an existing file can be chosen; otherwise any name may be typed.
    d->setFileMode(r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return {};
    return d->selectedFiles().first();
}

QString QtDialogs::saveFile(const FileRequest& r) {
    std::unique_ptr<QFileDialog> d(makeFileDialog(r));
    d->setAcceptMode(QFileDialog::AcceptSave);
    // The option is inverted: overwritePrompt set to true asks before an existing file is
    // replaced, and false turns that question off.
    d->setOption(QFileDialog::DontConfirmOverwrite, !r.overwritePrompt);
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return {};
    return d->selectedFiles().first();
}

bool QtDialogs::choosePrinter(QPrinter* printer, const QString& t) {
    QPrintDialog d(printer, QApplication::activeWindow());
    // Unlike the other dialogs, this one uses the title as given, with no fallback to the program
    // title.
    d.setWindowTitle(t);
    return d.exec() == QDialog::Accepted;
}
