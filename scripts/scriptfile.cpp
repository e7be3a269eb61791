#include "scripts/scriptfile.h"
#include "machine/textrecords.h"
#include "platform/runtimeerror.h"
#include <QSaveFile>

namespace {
// Fields read after each instruction word.
int fieldsAfter(const QString& word) {
    if (word == QLatin1String("move")) return 3;
    if (word == QLatin1String("angle")) return 6;
    if (word == QLatin1String("pause") || word == QLatin1String("cut") || word == QLatin1String("speed"))
        return 1;
    return -1;
}
}

void readScriptFile(const QString& path, const std::function<void(const QString&)>& addLine) {
    RecordReader reader(path);
    while (!reader.atEnd()) {
        const QString word = reader.readString();
        const int more = fieldsAfter(word);
        if (more < 0) continue;
        QStringList fields{word};
        for (int i = 0; i < more; ++i) fields << reader.readString();
        addLine(fields.join(QLatin1Char(',')));
    }
}

void writeScriptFile(const QString& path, const QStringList& lines) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) raiseError(Err::PathFileAccessError);
    for (const QString& line : lines) file.write((line + QStringLiteral("\r\n")).toUtf8());
    if (!file.commit()) raiseError(Err::PathFileAccessError);
}
