#include "platform/portbackend/portmirror.h"
#include "platform/portbackend/portbackend.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

struct PortMirror::Data {
    uint8_t known;          // bit k: register k known
    uint8_t regs[3];
    int32_t holderPid;
    char holderName[24];
    uint64_t holderStart;   // the holder's start time, so a reused number is not taken for it
};

namespace {

constexpr size_t mirrorSize = sizeof(PortMirror::Data) > 32 ? sizeof(PortMirror::Data) : 32;
constexpr uint8_t statusBit = 1u << 1;

bool alive(int pid, uint64_t start) {
    return pid > 0 && start != 0 && processStartTime(pid) == start;
}

}  // namespace

uint64_t processStartTime(int pid) {
    if (pid <= 0) return 0;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE* f = std::fopen(path, "r");
    if (!f) return 0;
    char line[1024] = {};
    const size_t n = std::fread(line, 1, sizeof line - 1, f);
    std::fclose(f);
    line[n] = 0;
    // The name in parentheses may hold blanks: count fields after its end.
    const char* p = std::strrchr(line, ')');
    if (!p) return 0;
    // Field 22, the start time, is the 20th after the name.
    for (int field = 0; field < 20 && p; ++field) p = std::strchr(p + 1, ' ');
    return p ? std::strtoull(p + 1, nullptr, 10) : 0;
}

std::string portMirrorPath(uint16_t base) {
    const std::string virtualPath = virtualPortPath(base);
    char name[32];
    std::snprintf(name, sizeof name, "wirebench-mirror-%x", base);
    return virtualPath.substr(0, virtualPath.rfind('/') + 1) + name;
}

std::string processName(int pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/comm", pid);
    FILE* f = std::fopen(path, "r");
    if (!f) return {};
    char name[64] = {};
    const bool ok = std::fgets(name, sizeof name, f) != nullptr;
    std::fclose(f);
    if (!ok) return {};
    std::string s(name);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

std::unique_ptr<PortMirror> PortMirror::open(uint16_t base, bool create) {
    const std::string path = portMirrorPath(base);
    // Readable for everyone, so a watcher run by another user sees it; only
    // its owner writes it. O_NOFOLLOW: the folder may be a shared one.
    int fd = ::open(path.c_str(), O_RDWR | (create ? O_CREAT : 0) | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool writable = fd >= 0;
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok && writable && st.st_uid != ::geteuid()) writable = false;
    // Readable by a watcher of another user whatever the umask.
    if (ok && writable && (st.st_mode & 0044) != 0044) ::fchmod(fd, 0644);
    if (ok && st.st_size < off_t(mirrorSize)) ok = writable && ::ftruncate(fd, mirrorSize) == 0;
    void* map = ok ? ::mmap(nullptr, mirrorSize, writable ? PROT_READ | PROT_WRITE : PROT_READ,
                            MAP_SHARED, fd, 0)
                   : MAP_FAILED;
    if (map == MAP_FAILED) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<PortMirror>(new PortMirror(static_cast<Data*>(map), writable, fd));
}

PortMirror::~PortMirror() {
    ::munmap(data_, mirrorSize);
    ::close(fd_);
}

bool PortMirror::lock(bool wait) {
    while (::flock(fd_, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0)
        if (errno != EINTR || !wait) return false;
    return true;
}

void PortMirror::unlock() { ::flock(fd_, LOCK_UN); }

void PortMirror::record(unsigned offset, uint8_t value) {
    if (!writable_ || offset > 2) return;
    __atomic_store_n(&data_->regs[offset], value, __ATOMIC_RELAXED);
    __atomic_fetch_or(&data_->known, uint8_t(1u << offset), __ATOMIC_RELEASE);
}

void PortMirror::forget() {
    if (writable_) __atomic_store_n(&data_->known, uint8_t(0), __ATOMIC_RELEASE);
}

void PortMirror::setHolder(int pid, const std::string& name) {
    if (!writable_) return;
    // The status lines the last holder read are not this holder's.
    __atomic_fetch_and(&data_->known, uint8_t(~statusBit), __ATOMIC_RELEASE);
    __atomic_store_n(&data_->holderPid, 0, __ATOMIC_RELEASE);
    std::memset(data_->holderName, 0, sizeof data_->holderName);
    std::strncpy(data_->holderName, name.c_str(), sizeof data_->holderName - 1);
    __atomic_store_n(&data_->holderStart, processStartTime(pid), __ATOMIC_RELEASE);
    __atomic_store_n(&data_->holderPid, pid, __ATOMIC_RELEASE);
}

uint8_t PortMirror::known() const { return __atomic_load_n(&data_->known, __ATOMIC_ACQUIRE) & 0x07; }

uint8_t PortMirror::value(unsigned offset) const {
    return offset <= 2 ? __atomic_load_n(&data_->regs[offset], __ATOMIC_RELAXED) : 0;
}

int PortMirror::otherHolder() const {
    const int pid = __atomic_load_n(&data_->holderPid, __ATOMIC_ACQUIRE);
    const uint64_t start = __atomic_load_n(&data_->holderStart, __ATOMIC_ACQUIRE);
    return pid != ::getpid() && alive(pid, start) ? pid : 0;
}

std::string PortMirror::holderName() const {
    char name[sizeof data_->holderName];
    std::memcpy(name, data_->holderName, sizeof name);
    name[sizeof name - 1] = 0;
    return name;
}

PortMirrorState readPortMirror(uint16_t base) {
    PortMirrorState state;
    const int fd = ::open(portMirrorPath(base).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return state;
    PortMirror::Data data{};
    const bool ok = ::read(fd, &data, sizeof data) == ssize_t(sizeof data);
    ::close(fd);
    if (!ok) return state;
    state.known = data.known & 0x07;
    std::memcpy(state.regs, data.regs, 3);
    data.holderName[sizeof data.holderName - 1] = 0;
    if (alive(data.holderPid, data.holderStart)) {
        state.holderPid = data.holderPid;
        state.holderName = data.holderName;
    }
    return state;
}

bool controlToPutBack(const PortMirror& mirror, uint8_t* value) {
    if (!mirror.knows(2)) return false;
    *value = mirror.value(2);
    return true;
}

std::string portHolderText(const PortHolder& holder) {
    switch (holder.kind) {
    case PortHolder::Kind::None:
        return {};
    case PortHolder::Kind::KernelDriver:
        return holder.name == "lp" ? "the kernel's printer driver lp" : "the kernel driver " + holder.name;
    case PortHolder::Kind::Mirrored:
    case PortHolder::Kind::Unseen:
        break;
    }
    if (!holder.pid) return "another program";
    return (holder.name.empty() ? std::string("a program") : holder.name) + " (process " +
           std::to_string(holder.pid) + ")";
}
