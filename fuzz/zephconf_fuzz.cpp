// zeph.conf as the port backends read it: a known choice and no problem, or
// no choice and a problem that names a line of the file or its encoding.
#include "platform/portbackend/portbackend.h"
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::string choice = backendChoiceFromConf(text, &problem);
    const bool known = choice == "auto" || choice == "virtual" || choice == "ppdev" || choice == "direct";
    if (known == !problem.empty()) abort();
    // A problem names its line, or the encoding (or stray NUL) that keeps
    // the file from being read as lines at all; either way it reaches the operator whole.
    const bool namesLine = problem.rfind("line ", 0) == 0;
    const bool namesEncoding = problem.rfind("is saved as UTF-16", 0) == 0 || problem.rfind("holds NUL", 0) == 0 ||
                               problem.rfind("holds a NUL byte (line ", 0) == 0;
    if (!known && (!choice.empty() || !(namesLine || namesEncoding))) abort();
    if (problem.find('\0') != std::string::npos) abort();
    return 0;
}
