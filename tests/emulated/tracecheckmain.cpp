// tracecheck TRACE CONSOLE: checks the emulated port's write log against
// the steps and asks the guest printed (see tracecheck.h); status 1 on a
// fault.
#include "tracecheck.h"
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
std::string readAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tracecheck TRACE CONSOLE\n");
        return 2;
    }
    const TraceReport report = checkPortTrace(readAll(argv[1]), readAll(argv[2]));
    std::fputs(describeTraceReport(report).c_str(), stdout);
    return report.faults.empty() && report.stepsSeen > 0 ? 0 : 1;
}
