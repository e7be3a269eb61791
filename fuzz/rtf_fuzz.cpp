// The rich-text reader of the explanation and help documents.
#include "fuzz/fuzzsupport.h"
#include "platform/richtextreader.h"
#include <QGuiApplication>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A text document needs the GUI side of Qt for its fonts.
    static int argc = 3;
    static char arg0[] = "fuzz_rtf", arg1[] = "-platform", arg2[] = "offscreen";
    static char* argv[] = {arg0, arg1, arg2, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray rtf = inputBytes(data, size);
    QTextDocument document;
    readRtf(rtf, &document);
    rtfPlainText(rtf);
    return 0;
}
