#include "platform/portbackend/portbackend.h"
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>

// What the machine itself says of its parallel ports, whether or not the
// kernel drives them: the firmware's ACPI table, the PnP bus and the PCI bus.

namespace {

std::string& systemRootSet() {
    static std::string root;
    return root;
}

std::string firstLine(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return {};
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    std::string s = read ? line : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

// The first device of a bus folder whose file `field` the test accepts,
// as "FOLDER/DEVICE"; empty when none.
template <typename Accept>
std::string deviceWhere(const std::string& folder, const char* field, Accept accept) {
    const std::string path = systemRoot() + folder;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return {};
    std::string found;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (accept(firstLine(path + "/" + name + "/" + field))) {
            found = name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// PNP0400 is a standard parallel port, PNP0401 an ECP one.
bool isParallelPnpId(const std::string& id) { return id == "PNP0400" || id == "PNP0401"; }

}  // namespace

void setSystemRoot(const std::string& root) { systemRootSet() = root; }

std::string systemRoot() { return systemRootSet(); }

std::string machineParallelPort() {
    if (const std::string d = deviceWhere("/sys/bus/acpi/devices", "hid", isParallelPnpId); !d.empty())
        return "ACPI device " + firstLine(systemRoot() + "/sys/bus/acpi/devices/" + d + "/hid");
    if (const std::string d = deviceWhere("/sys/bus/pnp/devices", "id", isParallelPnpId); !d.empty())
        return "PnP device " + firstLine(systemRoot() + "/sys/bus/pnp/devices/" + d + "/id");
    // PCI class 07h (communication), subclass 01h (parallel port), any
    // programming interface.
    const auto parallelClass = [](const std::string& cls) {
        return std::strtoul(cls.c_str(), nullptr, 16) >> 8 == 0x0701 && !cls.empty();
    };
    if (const std::string d = deviceWhere("/sys/bus/pci/devices", "class", parallelClass); !d.empty())
        return "PCI card " + d;
    return {};
}

std::string undrivenPortReason(const std::string& device) {
    return "this computer has a parallel port (" + device +
           "), but the kernel does not drive it. Load its drivers as root (modprobe parport_pc ppdev), "
           "or choose backend=virtual in zeph.conf or ZEPH_BACKEND to work with a simulated port";
}
