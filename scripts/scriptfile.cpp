#include "scripts/scriptfile.h"
#include "scripts/scriptinstructions.h"
#include "machine/filereplace.h"
#include "machine/textrecords.h"
#include "platform/runtimeerror.h"

void readScriptFile(const QString& path, const std::function<void(const QString&)>& addLine) {
    RecordReader reader(path);
    while (!reader.atEnd()) {
        const QString word = reader.readString();
        const int count = scriptInstructionFields(word);
        if (count == 0) continue;
        QStringList fields{word};
        for (int i = 1; i < count; ++i) fields << reader.readString();
        addLine(fields.join(QLatin1Char(',')));
    }
}

void writeScriptFile(const QString& path, const QStringList& lines) {
    QByteArray content;
    for (const QString& line : lines) content += (line + QStringLiteral("\r\n")).toUtf8();
    replaceFileWhole(path, content);
}
