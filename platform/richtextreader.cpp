#include "platform/richtextreader.h"
#include <QTextDocument>

// A first reader that keeps the text only; formatting follows.
QString rtfPlainText(const QByteArray& rtf) {
    QString out;
    int depth = 0;
    for (int i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') { ++depth; continue; }
        if (c == '}') { --depth; continue; }
        if (c == '\\') {
            int j = i + 1;
            QByteArray word;
            while (j < rtf.size() && QChar::fromLatin1(rtf[j]).isLetter()) word += rtf[j++];
            while (j < rtf.size() && (QChar::fromLatin1(rtf[j]).isDigit() || rtf[j] == '-')) ++j;
            if (j < rtf.size() && rtf[j] == ' ') ++j;
            if (word == "par" || word == "line") out += QLatin1Char('\n');
            if (word == "tab") out += QLatin1Char('\t');
            if (word.isEmpty() && j < rtf.size()) { out += QLatin1Char(rtf[j]); ++j; }
            i = j - 1;
            continue;
        }
        if (c == '\r' || c == '\n') continue;
        out += QLatin1Char(c);
    }
    return out;
}

void readRtf(const QByteArray& rtf, QTextDocument* document) {
    document->setPlainText(rtfPlainText(rtf));
}
