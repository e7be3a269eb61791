#include "platform/portbackend/portbackend.h"

#include <unistd.h>

std::string directAccessRefused(bool root) {
    if (root)
        return "the kernel refuses direct port access even to root (ioperm was refused: a kernel "
               "locked down under Secure Boot, or a virtual machine without port access). Choose "
               "backend=ppdev in zeph.conf and load the port drivers (modprobe parport_pc ppdev), "
               "or turn Secure Boot off in the computer's setup";
    return "direct port access needs root (ioperm was refused). Start the program as root, or "
           "choose backend=ppdev in zeph.conf and join group lp";
}

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>

namespace {

// Register access with the processor's own in/out instructions. ioperm
// grants the calling thread alone, which is the one GUI thread that does
// all port output.
class DirectPort : public PortBackend {
public:
    explicit DirectPort(uint16_t base) : base_(base) {}
    ~DirectPort() override { ::ioperm(base_, 3, 0); }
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
};

}  // namespace

std::unique_ptr<PortBackend> openDirectPort(uint16_t base, std::string* why) {
    if (!isStandardBase(base)) return nullptr;
    if (::ioperm(base, 3, 1) != 0) {
        if (why) *why = directAccessRefused(::geteuid() == 0);
        return nullptr;
    }
    return std::make_unique<DirectPort>(base);
}

#else

std::unique_ptr<PortBackend> openDirectPort(uint16_t, std::string* why) {
    if (why) *why = "direct port access exists only on x86 processors. Choose backend=ppdev";
    return nullptr;
}

#endif
