#include "platform/portbackend/portbackend.h"
#include "platform/portbackend/portmirror.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// The kernel's lockdown mode ("none", "integrity", "confidentiality"), as
// the bracketed word of /sys/kernel/security/lockdown; empty when unknown.
std::string lockdownMode() {
    FILE* f = std::fopen((systemRoot() + "/sys/kernel/security/lockdown").c_str(), "r");
    if (!f) return {};
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    const char* open = read ? std::strchr(line, '[') : nullptr;
    const char* close = open ? std::strchr(open, ']') : nullptr;
    return close ? std::string(open + 1, close) : std::string();
}

const char* const usePpdev =
    "Choose backend=ppdev in zeph.conf and load the port drivers (modprobe parport_pc ppdev)";

}  // namespace

std::string directAccessRefused(bool root, int error) {
    if (error == ENOSYS)
        return std::string("this kernel has no direct port access at all (ioperm is not built in). ") + usePpdev;
    if (error == EINVAL)
        return std::string("the kernel refuses direct access to this address (ioperm: ") + std::strerror(error) +
               "). " + usePpdev;
    if (!root)
        return "direct port access needs root (ioperm was refused). Start the program as root, or "
               "choose backend=ppdev in zeph.conf and join group lp";
    const std::string mode = lockdownMode();
    if (!mode.empty() && mode != "none")
        return "the kernel is locked down (" + mode +
               ", as under Secure Boot) and refuses direct port access even to root. " + usePpdev +
               ", or turn Secure Boot off in the computer's setup";
    if (error == EPERM)
        return std::string("the kernel refuses direct port access to this root process: it lacks the "
                           "CAP_SYS_RAWIO capability (a container or a restricted service). ") +
               usePpdev + ", or give the process that capability";
    return std::string("the kernel refuses direct port access (ioperm: ") + std::strerror(error) + "). " +
           usePpdev;
}

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>

namespace {

// Register access with the processor's own in/out instructions. ioperm
// grants the calling thread alone, which is the one GUI thread that does
// all port output.
class DirectPort : public PortBackend {
public:
    DirectPort(uint16_t base, std::unique_ptr<PortMirror> holding)
        : base_(base), holding_(std::move(holding)) {}
    // Its writes were never mirrored, and the claim it stood for is never
    // marked ended: nothing it left on the lines is put back by another.
    ~DirectPort() override {
        ::ioperm(base_, 3, 0);
        if (holding_) holding_->dropHold();
    }
    std::string name() const override { return "direct"; }
    uint16_t base() const override { return base_; }
    uint8_t read(unsigned offset) override {
        return offset <= 2 ? ::inb(static_cast<unsigned short>(base_ + offset)) : 0;
    }
    // The status register is input only; nothing is written there.
    void write(unsigned offset, uint8_t value) override {
        if (offset == 0 || offset == 2) ::outb(value, static_cast<unsigned short>(base_ + offset));
    }

private:
    uint16_t base_;
    std::unique_ptr<PortMirror> holding_;
};

// Names this process as the port's one holder in the real port's mirror,
// which is all that keeps a second program of ours off the port: false with
// the reason when another live program of ours holds it, or when the record
// cannot be opened, trusted or locked. Its writes are not mirrored, so its
// claim stays open: nothing it leaves on the lines is put back by another.
bool takeDirectHold(uint16_t base, std::unique_ptr<PortMirror>* holding, std::string* why) {
    auto mirror = PortMirror::hold(base, MirrorOf::RealPort, portAddressText(base), why);
    if (!mirror) return false;
    mirror->claimOpens();
    *holding = std::move(mirror);
    return true;
}

}  // namespace

std::unique_ptr<PortBackend> openDirectPort(uint16_t base, std::string* why, PortRole role) {
    if (!isStandardBase(base)) return nullptr;
    if (::ioperm(base, 3, 1) != 0) {
        if (why) *why = directAccessRefused(::geteuid() == 0, errno);
        return nullptr;
    }
    std::unique_ptr<PortMirror> holding;
    if (role == PortRole::Holder && !takeDirectHold(base, &holding, why)) {
        ::ioperm(base, 3, 0);
        return nullptr;
    }
    return std::make_unique<DirectPort>(base, std::move(holding));
}

#else

std::unique_ptr<PortBackend> openDirectPort(uint16_t, std::string* why, PortRole) {
    if (why) *why = "direct port access exists only on x86 processors. Choose backend=ppdev";
    return nullptr;
}

#endif
