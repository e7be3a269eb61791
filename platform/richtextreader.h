#pragma once
#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads the common subset of RTF (paragraphs, bold, italic, underline, font
// size, colour table, \'hh escapes, \uN, tabs, line breaks) into a text
// document; groups it does not know (\*\..., pictures, stylesheets) are
// skipped, so an explanation or help file written by any word processor
// shows its text. A line break (\line) stays inside its paragraph.
void readRtf(const QByteArray& rtf, QTextDocument* document);
// The plain text of an RTF text: paragraph ends and line breaks as '\n'.
QString rtfPlainText(const QByteArray& rtf);
