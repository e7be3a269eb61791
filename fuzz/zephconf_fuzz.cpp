// zeph.conf as the port backends read it: a known choice and no problem, or
// no choice and a problem that names a line of the file.
#include "platform/portbackend/portbackend.h"
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::string choice = backendChoiceFromConf(text, &problem);
    const bool known = choice == "auto" || choice == "virtual" || choice == "ppdev" || choice == "direct";
    if (known == !problem.empty()) abort();
    if (!known && (!choice.empty() || problem.rfind("line ", 0) != 0)) abort();
    return 0;
}
