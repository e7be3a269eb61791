#pragma once
#include <QString>

// The first character of a text that the program's text files could not
// give back (decodeTextFile reads every one): a Ctrl-Z, the DOS
// end-of-file mark, ends the text where it stands, and a NUL is refused.
// A writer refuses such a text when it is asked to store it, rather than
// write a file that reads back as less, or not at all.
struct CharacterNotReadBack {
    qsizetype index = -1;   // -1: every character reads back
    QString name;           // "a Ctrl-Z (end-of-file mark)", "a NUL character"

    explicit operator bool() const { return index >= 0; }
};
CharacterNotReadBack firstCharacterNotReadBack(const QString& text);

// Where a character stands, counted from 1 as an editor shows it: "line
// 2, character 5" in a text of several lines ('\n' between them),
// "character 5" in one of a single line.
QString placeInText(const QString& text, qsizetype index);
