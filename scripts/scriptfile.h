#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Reads a script file as a stream of record fields and hands back each
// instruction it finds, its word joined with the fields it reads by ",".
// A field that is no instruction word is skipped. Lines are handed back one
// by one, so those read before an error (a file ending inside a line: error
// 62) are kept by the caller. Error 53 when the file does not exist.
void readScriptFile(const QString& path, const std::function<void(const QString&)>& addLine);

// What in a line a script file would not give back, with its place ("a
// Ctrl-Z (end-of-file mark) at character 8"): a character every text file
// loses (machine/textreadback.h), or a line break, after which the rest
// would load as a line of its own. Empty when the line reads back whole.
QString scriptLineNotReadBack(const QString& line);

// Writes the lines unchanged, CR LF after each, with replaceFileWhole: a
// failed save leaves the old script whole, a read-only script is kept and a
// replaced one keeps its mode. Error 75 when the file cannot be written;
// error 5, before anything is written, for a line that would not read back
// (scriptLineNotReadBack), naming the line.
void writeScriptFile(const QString& path, const QStringList& lines);
