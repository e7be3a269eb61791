#pragma once
#include <QString>

// The messages of both programs end their lines with a carriage return (or
// CR LF), which Qt's text drawing does not break on: the text a message
// box, input box or label shows has each of them as one line break.
inline QString withLineBreaks(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
