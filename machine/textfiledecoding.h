#pragma once
#include <QByteArray>
#include <QString>

// The text of a file as its writer meant it, whichever way it was saved:
// UTF-16 with its byte-order mark ("Unicode" in Notepad, either byte
// order), UTF-8 with or without its mark (how this program writes), and
// otherwise the Windows code page 1252 of files written on Windows, where
// bytes 0x80 to 0x9F are curly quotes, dashes, the euro sign and the like.
// The byte-order mark itself is not part of the text, and a DOS
// end-of-file mark (Ctrl-Z) ends it, as it ended every file the old run
// time read. Every reader of a text file reads it through here.
// A file without a UTF-16 mark that holds NUL bytes before its end is
// refused with error 13 naming `path`: as UTF-16 saved without its mark
// (read as UTF-8 it would give no words at all) when its NULs stand at
// every other byte, else naming the first NUL's line and byte.
QString decodeTextFile(const QByteArray& bytes, const QString& path);
