#include "platform/portbackend/portbackend.h"
#include "platform/nulbytes.h"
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

namespace {

void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | code >> 6);
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | code >> 12);
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// The text of a zeph.conf as UTF-8: a UTF-16 file (an editor's "Unicode")
// is read by its byte-order mark, a UTF-8 mark is dropped, and a DOS
// end-of-file mark (Ctrl-Z) ends the text, as it ends every other text file
// the programs read. A file with NUL bytes and no mark cannot be read as
// written: false, with its encoding (or the stray NUL's place) named in
// *problem.
bool confText(const std::string& bytes, std::string* text, std::string* problem) {
    const bool little = bytes.rfind("\xFF\xFE", 0) == 0, big = bytes.rfind("\xFE\xFF", 0) == 0;
    std::string how;
    if (little || big) {
        text->clear();
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const unsigned lo = uint8_t(bytes[i + (big ? 1 : 0)]), hi = uint8_t(bytes[i + (big ? 0 : 1)]);
            appendUtf8(*text, hi << 8 | lo);
        }
        text->erase(std::min(text->find('\x1A'), text->size()));
        if (text->find('\0') == std::string::npos) return true;
        how = "holds NUL characters";
    } else {
        const std::string body = bytes.substr(0, bytes.find('\x1A'));
        how = nulBytesIn(body.data(), body.size()).text();
        if (how.empty()) {
            static const std::string byteOrderMark = "\xEF\xBB\xBF";
            *text = body.rfind(byteOrderMark, 0) == 0 ? body.substr(3) : body;
            return true;
        }
    }
    if (problem)
        *problem = how + ". Save it as plain text (UTF-8), or as UTF-16 with its byte-order mark, "
                         "with the one line backend=auto, ppdev, direct or virtual";
    return false;
}

}  // namespace

std::string backendChoiceFromConf(const std::string& bytes, std::string* problem) {
    std::string text;
    if (!confText(bytes, &text, problem)) return std::string();
    std::istringstream lines(text);
    std::string line, choice;
    int number = 0, choiceLine = 0;
    const auto refuse = [&](const std::string& what, const std::string& remedy) {
        std::string shown = line;
        while (!shown.empty() && (shown.back() == '\r' || shown.back() == '\n')) shown.pop_back();
        if (problem) *problem = "line " + std::to_string(number) + " (\"" + shown + "\") " + what + ". " + remedy;
        return std::string();
    };
    const std::string writeThere = "Write backend=auto, ppdev, direct or virtual there";
    while (std::getline(lines, line)) {
        ++number;
        std::string setting = line;
        const auto comment = setting.find_first_of("#;");
        if (comment != std::string::npos) setting.erase(comment);
        if (trimmedLower(setting).empty()) continue;
        const auto eq = setting.find('=');
        if (eq == std::string::npos) return refuse("is no setting", writeThere);
        const std::string key = trimmedLower(setting.substr(0, eq));
        if (key != "backend") return refuse("has the unknown key \"" + key + "\"", writeThere);
        std::string value = trimmedLower(setting.substr(eq + 1));
        if (value.empty()) value = "auto";
        if (!isKnownChoice(value)) return refuse("names no port backend", writeThere);
        // The first line would win unseen over one added later, so the file
        // would not do what its last editor meant.
        if (choiceLine)
            return refuse("chooses the backend a second time (line " + std::to_string(choiceLine) +
                              " chose " + choice + ")",
                          "Keep one backend= line");
        choice = value;
        choiceLine = number;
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
        reason = "it is no standard parallel-port address. Choose " + standardBasesText("or");
    } else if (choice == "virtual") {
        port = openVirtualPort(base, &reason, role);
    } else if (choice == "ppdev") {
        port = openPpdevPort(base, role, &reason);
    } else if (choice == "direct") {
        port = openDirectPort(base, &reason, role);
    } else if (choice != "auto") {
        // A misspelt choice must not fall back to simulating.
        reason = "the port backend \"" + choice +
                 "\" set in ZEPH_BACKEND or zeph.conf is unknown. Use auto, ppdev, direct or virtual";
    } else if (!kernelPortBases().empty()) {
        // The kernel found the machine's ports: those alone are real, and a
        // listed port out of reach is reported, never simulated.
        port = openPpdevPort(base, role, &reason);
    } else if (auto direct = openDirectPort(base, nullptr, role); direct && looksLikePort(*direct)) {
        port = std::move(direct);
    } else if (const std::string device = machineParallelPort(); !device.empty()) {
        // The machine has a port that the kernel does not drive: simulating
        // it would let the operator jog and cut into nothing.
        reason = undrivenPortReason(device);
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
