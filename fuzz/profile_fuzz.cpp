// Profile (DAT and COR) files: any bytes read to points or a run-time error.
#include "cutgen/datprofile.h"
#include "fuzz/fuzzsupport.h"
#include "platform/runtimeerror.h"
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const DatProfile p = parseDatProfile(inputBytes(data, size), QStringLiteral("fuzz.dat"));
        if (p.count() < 2) abort();   // fewer than two points is always refused
        for (const ProfilePoint& point : p.points)
            if (!std::isfinite(point.x) || !std::isfinite(point.y)) abort();
    } catch (const RuntimeError&) {
    }
    return 0;
}
