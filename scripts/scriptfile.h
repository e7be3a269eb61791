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

// Writes the lines unchanged, CR LF after each, with replaceFileWhole: a
// failed save leaves the old script whole, a read-only script is kept and a
// replaced one keeps its mode. Error 75 when the file cannot be written.
void writeScriptFile(const QString& path, const QStringList& lines);
