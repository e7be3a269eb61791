#pragma once
#include <QByteArray>
#include <QString>

// The text of a file as its writer meant it, whichever way it was saved:
// UTF-16 with its byte-order mark ("Unicode" in Notepad, either byte
// order), UTF-8 with or without its mark (how this program writes), and
// otherwise the Windows code page 1252 of files written on Windows, where
// bytes 0x80 to 0x9F are curly quotes, dashes, the euro sign and the like.
// The byte-order mark itself is not part of the text.
QString decodeTextFile(const QByteArray& bytes);
