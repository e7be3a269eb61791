// parport.ini as lptwatch reads it at creation and rewrites it at the end.
#include "fuzz/fuzzsupport.h"
#include "lptwatch/parportini.h"
#include <QFile>
#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParportIni::setFolder(fuzzFolder().path());
    const QString path = writeInput(data, size, QStringLiteral("parport.ini"));
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList keys{"HighColor", "LowColor",   "Left",       "Top",         "Port",
                           "Connector", "SampleRate", "Beeps",      "OnTop",       "DisableCon",
                           "SampleBlink", "BitSetLeft", "BitSetTop"};
    ParportIni ini;
    ParportIni::Entries entries;
    for (const QString& key : keys) entries.append({key, ini.readInteger(key, 7) + ini.readBool(key, true)});
    if (!ParportIni::write(entries)) {
        // Only 8-bit text with NUL bytes (UTF-16 without its mark, or a
        // stray NUL) is refused, and it is kept as it is.
        const bool utf16WithoutMark =
            input.contains('\0') && !input.startsWith("\xFF\xFE") && !input.startsWith("\xFE\xFF");
        QFile file(path);
        if (!utf16WithoutMark || !file.open(QIODevice::ReadOnly) || file.readAll() != input) abort();
        return 0;
    }
    // What was written reads back.
    const ParportIni again;
    for (const auto& [key, value] : entries)
        if (again.readInteger(key, value + 1) != value) abort();
    return 0;
}
