/*
 * Reads and writes comma-separated records. RecordReader decodes the whole file once through
 * readWholeTextFile, then Impl walks that text with a single position, each read call taking the
 * next field. afterComma carries from one call to the next whether an empty field is pending.
 * Writers build each line with recordLine, which quotes text fields and refuses any text the
 * reader would not give back. writeRecordFile joins every line in memory before handing the
 * content to replaceFileWhole.
 */
#include "machine/textrecords.h"
#include "machine/textreadback.h"
#include "machine/filereplace.h"
#include "machine/numbertext.h"
#include "machine/textfiledecoding.h"
#include "machine/vbconv.h"
#include "platform/runtimeerror.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool isLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// A field as read. quoted separates "" from an absent field: readDouble and readBoolean give 0 and
// false only for the unquoted empty field, and pass an empty quoted one on to CDbl, which raises
// error 13.
struct Field {
    QString text;
    bool quoted = false;
};

// The start of a refused text, enough for the operator to find it.
QString shownText(const QString& text) {
    // Cut at 40 characters, with three dots marking the cut, so a long text does not flood the
    // message.
    QString shown = text.left(40);
    if (shown.size() < text.size()) shown += QStringLiteral("...");
    return shown;
}

QString refusedTextDescription(const QString& text) {
    return QStringLiteral("The text \u00AB%1\u00BB holds a double quote (\"), which this file cannot "
                          "store; remove the double quote and try again")
        .arg(shownText(text));
}

} // namespace

struct RecordReader::Impl {
    QString content;
    qsizetype pos = 0;
    // The last field ended at a comma, so a line end or the file's end now
    // closes an empty field instead of being skipped.
    bool afterComma = false;

    bool more() const { return pos < content.size(); }
    QChar at() const { return content.at(pos); }

    void skipBlanks() {
        while (more() && isBlank(at())) ++pos;
    }
    // A lone CR, a lone LF or CR LF is taken as one line end; LF followed by CR counts as two.
    void consumeLineEnd() {
        if (more() && at() == QLatin1Char('\r')) ++pos;
        if (more() && at() == QLatin1Char('\n')) ++pos;
    }
    // After a field: blanks, then one comma or one line end.
    void finishField() {
        skipBlanks();
        // afterComma is cleared before anything else, so a field ended by a line end or by the
        // file's end does not leave an empty field pending for the next read.
        afterComma = false;
        if (!more()) return;
        if (at() == QLatin1Char(',')) { ++pos; afterComma = true; }
        else if (isLineEnd(at())) consumeLineEnd();
    }

    // Numbers also end at a blank, so "1.0 0.5" is two fields; texts run
    // to the comma or the line end.
    Field next(bool numeric) {
        // Right after a comma only blanks are skipped, so a line end there closes an empty field.
        // Otherwise blank lines are passed over, and running out of text is error 62.
        if (afterComma) {
            skipBlanks();
        } else {
            while (more() && (isBlank(at()) || isLineEnd(at()))) ++pos;
            if (!more()) raiseError(Err::InputPastEndOfFile);
        }
        Field field;
        // Example: for "1,\r\n2", reading 1 stops at the comma and sets afterComma. The next read
        // meets the CR and returns an empty field, consuming the line end. The third read gives 2.
        if (!more() || isLineEnd(at())) {   // empty field after a comma
            afterComma = false;
            consumeLineEnd();
            return field;
        }
        if (at() == QLatin1Char('"')) {
            field.quoted = true;
            // The closing quote is searched across line ends. An unclosed quote takes the rest of
            // the file as the text.
            const qsizetype close = content.indexOf(QLatin1Char('"'), pos + 1);
            const qsizetype end = close < 0 ? content.size() : close;
            field.text = content.mid(pos + 1, end - pos - 1);
            pos = close < 0 ? end : close + 1;
            // What follows the closing quote up to the delimiter is dropped.
            while (more() && at() != QLatin1Char(',') && !isLineEnd(at())) ++pos;
        } else {
            const qsizetype start = pos;
            // A text field keeps its inner blanks. Leading blanks were skipped above, and trailing
            // ones are chopped below.
            while (more() && at() != QLatin1Char(',') && !isLineEnd(at()) && !(numeric && isBlank(at())))
                ++pos;
            field.text = content.mid(start, pos - start);
            while (!field.text.isEmpty() && isBlank(field.text.back())) field.text.chop(1);
        }
        finishField();
        return field;
    }
};

// The empty path is refused first. For a missing file the error is 76 when its folder is missing
// too, else 53.
QString readWholeTextFile(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty()) raiseError(Err::FileNotFound);
    if (!info.exists()) {
        if (!info.absoluteDir().exists()) raiseError(Err::PathNotFound);
        raiseError(Err::FileNotFound);
    }
    QFile file(path);
    // A folder is refused with the access error (75), the same as a file that cannot be opened.
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) raiseError(Err::PathFileAccessError);
    return decodeTextFile(file.readAll(), path);
}

RecordReader::RecordReader(const QString& path) : d(std::make_unique<Impl>()) {
    // The whole text is decoded here, so every later read works on memory and the file is closed
    // again before the constructor returns.
    d->content = readWholeTextFile(path);
}

RecordReader::~RecordReader() = default;

// Looks ahead without moving pos: the end is reached when nothing but blanks and line ends is
// left.
bool RecordReader::atEnd() const {
    for (qsizetype i = d->pos; i < d->content.size(); ++i) {
        const QChar c = d->content.at(i);
        if (!isBlank(c) && !isLineEnd(c)) return false;
    }
    return true;
}

QString RecordReader::readString() { return d->next(false).text; }

double RecordReader::readDouble() {
    const Field f = d->next(true);
    // An absent field reads as 0, and #TRUE# as -1. A quoted text always goes through CDbl, so a
    // quoted "#TRUE#" raises error 13.
    if (f.text.isEmpty() && !f.quoted) return 0.0;
    if (!f.quoted) {
        if (f.text.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0) return -1.0;
        if (f.text.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0) return 0.0;
    }
    return CDbl(f.text);
}

float RecordReader::readSingle() { return CSng(readDouble()); }

// The narrowing goes through readDouble, so 2.5 reads as 2 (half to even) and 40000 raises error
// 6.
int16_t RecordReader::readInteger() { return CInt(readDouble()); }

int32_t RecordReader::readLong() { return CLng(readDouble()); }

bool RecordReader::readBoolean() {
    const Field f = d->next(true);
    const QString t = f.text.trimmed();
    if (t.isEmpty() && !f.quoted) return false;
    if (t.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Any other text must be one number text: "2" is true, "0" is false, and "yes" raises error
    // 13.
    return CDbl(t) != 0.0;
}

// Takes the raw rest of the line, without splitting at commas or removing quotes. It clears
// afterComma, so an empty field a comma left pending is dropped. Only the very end of the text is
// error 62; a remaining blank line reads as "".
QString RecordReader::readLine() {
    if (!d->more()) raiseError(Err::InputPastEndOfFile);
    const qsizetype start = d->pos;
    while (d->more() && !isLineEnd(d->at())) ++d->pos;
    const QString line = d->content.mid(start, d->pos - start);
    d->consumeLineEnd();
    d->afterComma = false;
    return line;
}

RecordField RecordField::text(const QString& s) {
    RecordField f;
    // The quotes are added without escaping. recordLine refuses raw_ when it holds a quote,
    // because on reading that quote would end the field early.
    f.text_ = QLatin1Char('"') + s + QLatin1Char('"');
    f.raw_ = s;
    f.quoted_ = true;
    return f;
}

RecordField RecordField::number(double v) {
    RecordField f;
    // Only text fields set raw_. Numbers and Booleans keep it empty, so both checks in recordLine
    // pass over them.
    f.text_ = recordNumber(v);
    return f;
}

RecordField RecordField::single(float v) {
    RecordField f;
    f.text_ = recordSingle(v);
    return f;
}

RecordField RecordField::boolean(bool b) {
    RecordField f;
    f.text_ = b ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    return f;
}

QString RecordField::toText() const { return text_; }

bool fitsRecordText(const QString& s) { return !s.contains(QLatin1Char('"')); }

QByteArray recordLine(const QList<RecordField>& fields) {
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const RecordField& f = fields.at(i);
        // The quote check comes first, so a text holding both a quote and a NUL is refused for the
        // quote.
        if (f.isText() && !fitsRecordText(f.rawText()))
            raiseError(Err::InvalidProcedureCall, refusedTextDescription(f.rawText()));
        // Read back, the file would end at a Ctrl-Z or be refused for a NUL.
        if (const CharacterNotReadBack lost = firstCharacterNotReadBack(f.rawText())) {
            QString shown = f.rawText();
            // The message shows the replacement character in place of a Ctrl-Z or NUL. The place
            // is counted in the unaltered text; a one-for-one replacement keeps the indexes the
            // same.
            shown.replace(QChar(0x1A), QChar::ReplacementCharacter).replace(QChar(0), QChar::ReplacementCharacter);
            raiseError(Err::InvalidProcedureCall,
                       QStringLiteral("Invalid procedure call or argument: the text \u00AB%1\u00BB holds %2 at "
                                      "%3, which this file cannot store; remove it and try again")
                           .arg(shownText(shown), lost.name, placeInText(f.rawText(), lost.index)));
        }
        if (i > 0) line += QLatin1Char(',');
        line += f.toText();
    }
    // CR LF ends every record, the last one included. The file is written as UTF-8 without a mark,
    // which decodeTextFile tries first when reading.
    line += QStringLiteral("\r\n");
    return line.toUtf8();
}

void writeRecordFile(const QString& path, const QList<QList<RecordField>>& records) {
    // Every record is formed before the file is touched, so a refused text
    // leaves the old file as it was.
    QByteArray content;
    for (const auto& record : records) content += recordLine(record);

    replaceFileWhole(path, content);
}
