#include "platform/portbackend/portbackend.h"
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <unistd.h>

namespace {

std::string trimmedLower(std::string s) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string programFolder() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return folderOf(std::string(buf, static_cast<size_t>(n)));
}

// The folder of the binary this code is linked into: the port-I/O library
// itself when it is, the program otherwise.
std::string libraryFolder() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&libraryFolder), &info) == 0 || !info.dli_fname)
        return {};
    return folderOf(info.dli_fname);
}

bool readFile(const std::string& path, std::string* text) {
    std::ifstream in(path);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    *text = s.str();
    return true;
}

}  // namespace

namespace {

const char* const knownChoices[] = {"auto", "virtual", "ppdev", "direct"};

bool isKnownChoice(const std::string& choice) {
    return std::find(std::begin(knownChoices), std::end(knownChoices), choice) != std::end(knownChoices);
}

}  // namespace

std::string backendChoiceFromConf(const std::string& text, std::string* problem) {
    // A file saved by an editor that marks UTF-8 begins with its byte-order mark.
    static const std::string byteOrderMark = "\xEF\xBB\xBF";
    std::istringstream lines(text.rfind(byteOrderMark, 0) == 0 ? text.substr(3) : text);
    std::string line, choice;
    int number = 0;
    const auto refuse = [&](const std::string& what) {
        std::string shown = line;
        while (!shown.empty() && (shown.back() == '\r' || shown.back() == '\n')) shown.pop_back();
        if (problem)
            *problem = "line " + std::to_string(number) + " (\"" + shown + "\") " + what +
                       ". Write backend=auto, ppdev, direct or virtual there";
        return std::string();
    };
    while (std::getline(lines, line)) {
        ++number;
        std::string setting = line;
        const auto comment = setting.find_first_of("#;");
        if (comment != std::string::npos) setting.erase(comment);
        if (trimmedLower(setting).empty()) continue;
        const auto eq = setting.find('=');
        if (eq == std::string::npos) return refuse("is no setting");
        const std::string key = trimmedLower(setting.substr(0, eq));
        if (key != "backend") return refuse("has the unknown key \"" + key + "\"");
        std::string value = trimmedLower(setting.substr(eq + 1));
        if (value.empty()) value = "auto";
        if (!isKnownChoice(value)) return refuse("names no port backend");
        if (choice.empty()) choice = value;
    }
    if (problem) problem->clear();
    return choice.empty() ? "auto" : choice;
}

std::string configuredBackendChoice(std::string* problem) {
    if (problem) problem->clear();
    if (const char* env = std::getenv("ZEPH_BACKEND"); env && *env) {
        const std::string value = trimmedLower(env);
        if (!value.empty()) return value;
    }
    std::string text;
    for (const std::string& folder : {programFolder(), libraryFolder()})
        if (!folder.empty() && readFile(folder + "/zeph.conf", &text)) {
            std::string why;
            const std::string choice = backendChoiceFromConf(text, &why);
            if (problem && !why.empty()) *problem = folder + "/zeph.conf " + why;
            return choice;
        }
    return "auto";
}

std::unique_ptr<PortBackend> openConfiguredBackend(uint16_t base, PortRole role, std::string* why) {
    std::string problem;
    const std::string choice = configuredBackendChoice(&problem);
    if (!problem.empty() && isStandardBase(base)) {
        // A file that says something else than meant must not fall back
        // to simulating.
        if (why) *why = problem;
        return nullptr;
    }
    return openPortBackend(base, choice, role, why);
}

std::unique_ptr<PortBackend> openPortBackend(uint16_t base, const std::string& choice,
                                             PortRole role, std::string* why) {
    std::string reason;
    std::unique_ptr<PortBackend> port;
    if (!isStandardBase(base)) {
        reason = "it is no standard parallel-port address. Choose 378h, 278h or 3BCh";
    } else if (choice == "virtual") {
        port = openVirtualPort(base, &reason, role);
    } else if (choice == "ppdev") {
        port = openPpdevPort(base, role, &reason);
    } else if (choice == "direct") {
        port = openDirectPort(base, &reason);
    } else if (choice != "auto") {
        // A misspelt choice must not fall back to simulating.
        reason = "the port backend \"" + choice +
                 "\" set in ZEPH_BACKEND or zeph.conf is unknown. Use auto, ppdev, direct or virtual";
    } else if (!kernelPortBases().empty()) {
        // The kernel found the machine's ports: those alone are real, and a
        // listed port out of reach is reported, never simulated.
        port = openPpdevPort(base, role, &reason);
    } else if (auto direct = openDirectPort(base); direct && looksLikePort(*direct)) {
        port = std::move(direct);
    } else {
        port = openVirtualPort(base, &reason, role);
    }
    if (why) *why = port ? std::string() : reason;
    return port;
}

namespace {

struct Chosen {
    std::mutex lock;
    std::map<uint16_t, std::unique_ptr<PortBackend>> ports;
    std::map<uint16_t, std::string> reasons;
};

// One set of opened ports per role: a process that both drives a port and
// watches it (a test) keeps the two apart.
Chosen& chosen(PortRole role) {
    static Chosen holder;
    static Chosen watcher;
    return role == PortRole::Holder ? holder : watcher;
}

}  // namespace

PortBackend* portBackendFor(uint16_t base, PortRole role) {
    Chosen& c = chosen(role);
    std::lock_guard<std::mutex> guard(c.lock);
    const auto it = c.ports.find(base);
    if (it != c.ports.end()) return it->second.get();
    if (!isStandardBase(base)) return nullptr;
    // A port that cannot be opened now (held by another program, no right
    // yet) is asked for again at the next call, not given up for the run.
    std::string why;
    auto port = openConfiguredBackend(base, role, &why);
    c.reasons[base] = why;
    if (!port) return nullptr;
    return (c.ports[base] = std::move(port)).get();
}

std::string portUnavailableReason(uint16_t base, PortRole role) {
    Chosen& c = chosen(role);
    std::lock_guard<std::mutex> guard(c.lock);
    const auto it = c.reasons.find(base);
    return it == c.reasons.end() ? std::string() : it->second;
}

void forgetPortBackends(PortRole role) {
    Chosen& c = chosen(role);
    std::lock_guard<std::mutex> guard(c.lock);
    c.ports.clear();
    c.reasons.clear();
}
