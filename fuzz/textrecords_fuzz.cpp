// The text-record reader as settings.txt, waypoint.txt, the cut and count
// files, datinfo.ct3 and note files use it. The first byte picks the
// sequence of reads; the rest is the file.
#include "fuzz/fuzzsupport.h"
#include "machine/textrecords.h"
#include "platform/runtimeerror.h"

namespace {

// One read of each kind, as the program's readers make them.
void readOne(RecordReader& in, int kind) {
    switch (kind % 7) {
    case 0: in.readString(); break;
    case 1: in.readDouble(); break;
    case 2: in.readSingle(); break;
    case 3: in.readInteger(); break;
    case 4: in.readLong(); break;
    case 5: in.readBoolean(); break;
    default: in.readLine(); break;
    }
}

void readAs(RecordReader& in, uint8_t pattern) {
    switch (pattern % 6) {
    case 0:   // settings.txt
        for (int i = 0; i < 28; ++i) in.readString();
        break;
    case 1:   // waypoint.txt
        for (int i = 0; i < 8; ++i) in.readSingle();
        break;
    case 2:   // cut and count files
        while (!in.atEnd()) in.readLong();
        break;
    case 3:   // datinfo.ct3
        in.readString();
        in.readString();
        in.readDouble();
        in.readDouble();
        for (int i = 0; i < 4; ++i) in.readString();
        break;
    case 4:   // a note
        in.readString();
        break;
    default:   // every kind of read in turn until the end
        for (int k = 0; !in.atEnd() && k < 4096; ++k) readOne(in, pattern / 6 + k);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QString path = writeInput(data + 1, size - 1, QStringLiteral("records.txt"));
    try {
        RecordReader in(path);
        readAs(in, data[0]);
    } catch (const RuntimeError&) {
    }
    return 0;
}
