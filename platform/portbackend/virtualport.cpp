#include "platform/portbackend/portbackend.h"
#include "platform/portbackend/portmirror.h"
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// data, status, control: one byte each, in register order
constexpr off_t fileSize = 3;
constexpr unsigned statusOffset = 1;

VirtualWriteObserver observer = nullptr;
void* observerContext = nullptr;

std::string virtualDir() {
    for (const char* var : {"ZEPH_VIRTUAL_DIR", "XDG_RUNTIME_DIR"}) {
        const char* dir = std::getenv(var);
        if (dir && *dir) return dir;
    }
    struct stat st;
    if (::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) return "/dev/shm";
    return "/tmp";
}

// Maps the three registers of one port; both programs and every handle in
// one program map the same file, so they all see one port.
uint8_t* mapRegisters(uint16_t base) {
    const std::string path = virtualPortPath(base);
    // O_NOFOLLOW: the folder may be a shared one such as /dev/shm, where a
    // planted link must not redirect our writes to another file.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    struct stat st;
    // Only grow a short file: another process may already be using it, and
    // growing fills with zeros without touching what it wrote.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              (st.st_size >= fileSize || ::ftruncate(fd, fileSize) == 0);
    void* map = ok ? ::mmap(nullptr, fileSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                   : MAP_FAILED;
    ::close(fd);
    return map == MAP_FAILED ? nullptr : static_cast<uint8_t*>(map);
}

class VirtualPort : public PortBackend {
public:
    VirtualPort(uint16_t base, uint8_t* regs) : base_(base), regs_(regs) {}
    ~VirtualPort() override {
        if (holding_) holding_->dropHold();
        ::munmap(regs_, fileSize);
    }
    // Named in the port's mirror as its one holder; refused (with the reason
    // in *why) while another live program holds it, as the kernel refuses a
    // real port. A holder that died holds nothing.
    // A mirror that cannot be relied on refuses the port too: it is all
    // that keeps a second program off it.
    bool hold(std::string* why) {
        holding_ = PortMirror::hold(base_, MirrorOf::VirtualPort, virtualPortPath(base_), why);
        return holding_ != nullptr;
    }
    std::string name() const override { return "virtual"; }
    uint16_t base() const override { return base_; }

    // The control register reads back as written, upper bits included; a
    // real port may show bits 5-7 differently, which callers must tolerate.
    uint8_t read(unsigned offset) override {
        if (offset > 2) return 0;
        return __atomic_load_n(&regs_[offset], __ATOMIC_SEQ_CST);
    }

    // Input lines belong to the device side: a program's write to the status
    // register changes nothing, as on a real port.
    void write(unsigned offset, uint8_t value) override {
        if (offset > 2 || offset == statusOffset) return;
        __atomic_store_n(&regs_[offset], value, __ATOMIC_SEQ_CST);
        if (observer) observer(base_, offset, value, observerContext);
    }

    void setStatus(uint8_t value) { __atomic_store_n(&regs_[statusOffset], value, __ATOMIC_SEQ_CST); }

private:
    uint16_t base_;
    uint8_t* regs_;
    std::unique_ptr<PortMirror> holding_;
};

}  // namespace

std::string virtualPortPath(uint16_t base) {
    char name[32];
    std::snprintf(name, sizeof name, "wirebench-port-%x", base);
    return virtualDir() + "/" + name;
}

std::unique_ptr<PortBackend> openVirtualPort(uint16_t base, std::string* why, PortRole role) {
    uint8_t* regs = mapRegisters(base);
    if (!regs) {
        if (why)
            *why = "the simulated port's file " + virtualPortPath(base) +
                   " cannot be made. Set ZEPH_VIRTUAL_DIR to a writable folder";
        return nullptr;
    }
    auto port = std::make_unique<VirtualPort>(base, regs);
    if (role == PortRole::Holder && !port->hold(why)) return nullptr;
    return port;
}

void setVirtualStatus(uint16_t base, uint8_t value) {
    uint8_t* regs = mapRegisters(base);
    if (!regs) return;
    VirtualPort(base, regs).setStatus(value);
}

void setVirtualWriteObserver(VirtualWriteObserver fn, void* context) {
    observer = fn;
    observerContext = context;
}
