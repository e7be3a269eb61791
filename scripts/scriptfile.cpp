#include "scripts/scriptfile.h"
#include "scripts/scriptinstructions.h"
#include "machine/textrecords.h"
#include "platform/runtimeerror.h"
#include <QSaveFile>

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) raiseError(Err::PathFileAccessError);
    for (const QString& line : lines) file.write((line + QStringLiteral("\r\n")).toUtf8());
    if (!file.commit()) raiseError(Err::PathFileAccessError);
}
