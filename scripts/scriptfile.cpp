/*
 * Reads and writes script files as comma-joined lines. Reading takes one record at a time, skips
 * any record that is no instruction word, and joins the fields that instruction needs into one
 * line. Writing first refuses the whole file if any line holds text that would not read back. It
 * then replaces the file whole, each line as UTF-8 ending in CR LF.
 */
#include "scripts/scriptfile.h"
#include "scripts/scriptinstructions.h"
#include "machine/filereplace.h"
#include "machine/textreadback.h"
#include "machine/textrecords.h"
#include "platform/runtimeerror.h"
#include <QRegularExpression>

void readScriptFile(const QString& path, const std::function<void(const QString&)>& addLine) {
    RecordReader reader(path);
    while (!reader.atEnd()) {
        const QString word = reader.readString();
        const int count = scriptInstructionFields(word);
        // A record that names no instruction is dropped on its own, and reading picks up again at
        // the next instruction word.
        if (count == 0) continue;
        QStringList fields{word};
        for (int i = 1; i < count; ++i) fields << reader.readString();
        addLine(fields.join(QLatin1Char(',')));
    }
}

QString scriptLineNotReadBack(const QString& line) {
    const CharacterNotReadBack lost = firstCharacterNotReadBack(line);
    const qsizetype lineBreak = line.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    // Whichever problem comes first is reported, so a line break at index 4 ahead of a lost
    // character at 9 gives character 5.
    if (lineBreak >= 0 && (!lost || lineBreak < lost.index))
        return QStringLiteral("a line break at character %1").arg(lineBreak + 1);
    if (!lost) return {};
    return QStringLiteral("%1 at %2").arg(lost.name, placeInText(line, lost.index));
}

void writeScriptFile(const QString& path, const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString lost = scriptLineNotReadBack(lines[i]);
        if (!lost.isEmpty())
            raiseError(Err::InvalidProcedureCall,
                       QStringLiteral("Invalid procedure call or argument: line %1 of the script holds %2, "
                                      "which a script file cannot store; remove it and save again")
                           .arg(i + 1)
                           .arg(lost));
    }
    QByteArray content;
    for (const QString& line : lines) content += (line + QStringLiteral("\r\n")).toUtf8();
    replaceFileWhole(path, content);
}
