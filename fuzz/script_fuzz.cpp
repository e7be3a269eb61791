// Cutting-script files as Load reads them.
#include "fuzz/fuzzsupport.h"
#include "platform/runtimeerror.h"
#include "scripts/scriptfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = writeInput(data, size, QStringLiteral("script.txt"));
    QStringList lines;
    try {
        readScriptFile(path, [&](const QString& line) { lines << line; });
    } catch (const RuntimeError&) {
    }
    // Every line handed back starts with an instruction word.
    for (const QString& line : lines)
        if (!line.startsWith(QLatin1String("move,")) && !line.startsWith(QLatin1String("angle,")) &&
            !line.startsWith(QLatin1String("pause,")) && !line.startsWith(QLatin1String("cut,")) &&
            !line.startsWith(QLatin1String("speed,")))
            abort();
    return 0;
}
