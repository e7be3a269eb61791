// parport.ini as lptwatch reads it at creation and rewrites it at the end.
#include "fuzz/fuzzsupport.h"
#include "lptwatch/parportini.h"
#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParportIni::setFolder(fuzzFolder().path());
    writeInput(data, size, QStringLiteral("parport.ini"));
    const QStringList keys{"HighColor", "LowColor",   "Left",       "Top",         "Port",
                           "Connector", "SampleRate", "Beeps",      "OnTop",       "DisableCon",
                           "SampleBlink", "BitSetLeft", "BitSetTop"};
    ParportIni ini;
    ParportIni::Entries entries;
    for (const QString& key : keys) entries.append({key, ini.readInteger(key, 7) + ini.readBool(key, true)});
    if (!ParportIni::write(entries)) abort();
    // What was written reads back.
    const ParportIni again;
    for (const auto& [key, value] : entries)
        if (again.readInteger(key, value + 1) != value) abort();
    return 0;
}
