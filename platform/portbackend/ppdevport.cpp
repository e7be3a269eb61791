#include "platform/portbackend/portbackend.h"
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The first number of /proc/sys/dev/parport/parportN/base-addr, or -1.
long procBaseAddress(const std::string& portName) {
    const std::string path = "/proc/sys/dev/parport/" + portName + "/base-addr";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return -1;
    long value = -1;
    if (std::fscanf(f, "%ld", &value) != 1) value = -1;
    std::fclose(f);
    return value;
}

// The parportN names the kernel lists whose base address is this one.
std::string ppdevNameFor(uint16_t base) {
    DIR* dir = ::opendir("/proc/sys/dev/parport");
    if (!dir) return {};
    std::string found;
    while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.rfind("parport", 0) != 0 || name.size() == 7) continue;
        if (procBaseAddress(name) == base) { found = name; break; }
    }
    ::closedir(dir);
    return found;
}

// A port claimed through the kernel's ppdev driver; held for the life of
// the program, so no other driver takes the lines mid-cut.
class PpdevPort : public PortBackend {
public:
    PpdevPort(uint16_t base, int fd) : base_(base), fd_(fd) {}
    ~PpdevPort() override {
        ::ioctl(fd_, PPRELEASE);
        ::close(fd_);
    }
    std::string name() const override { return "ppdev"; }
    uint16_t base() const override { return base_; }

    uint8_t read(unsigned offset) override {
        unsigned char value = 0;
        static const unsigned long requests[] = {PPRDATA, PPRSTATUS, PPRCONTROL};
        if (offset <= 2) ::ioctl(fd_, requests[offset], &value);
        return value;
    }

    // The status register is input only; nothing is written there.
    void write(unsigned offset, uint8_t value) override {
        unsigned char v = value;
        if (offset == 0) ::ioctl(fd_, PPWDATA, &v);
        else if (offset == 2) ::ioctl(fd_, PPWCONTROL, &v);
    }

private:
    uint16_t base_;
    int fd_;
};

// The kernel names the device that holds a port, "none" when it is free.
// PPCLAIM would wait, with the program frozen, until the holder lets go.
bool heldByAnother(const std::string& portName) {
    const std::string path = "/proc/sys/dev/parport/" + portName + "/devices/active";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return false;
    char holder[64] = {};
    const bool read = std::fscanf(f, "%63s", holder) == 1;
    std::fclose(f);
    return read && std::string(holder) != "none";
}

}  // namespace

bool kernelListsPort(uint16_t base) { return !ppdevNameFor(base).empty(); }

std::unique_ptr<PortBackend> openPpdevPort(uint16_t base) {
    const std::string name = ppdevNameFor(base);
    if (name.empty() || heldByAnother(name)) return nullptr;
    const std::string device = "/dev/" + name;
    const int fd = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return nullptr;
    if (::ioctl(fd, PPCLAIM) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<PpdevPort>(base, fd);
}
