#include "platform/portbackend/portmirror.h"
#include "platform/portbackend/portbackend.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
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
    uint8_t claimEnded;     // 1: the last claim of our programs ended with a release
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

namespace {

std::string& realMirrorFolderSet() {
    static std::string folder;
    return folder;
}

// One folder for every user: not the runtime folder or ZEPH_VIRTUAL_DIR,
// which differ from user to user, while the real port is one.
std::string realMirrorFolder() {
    if (!realMirrorFolderSet().empty()) return realMirrorFolderSet();
    struct stat st;
    if (::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) return "/dev/shm";
    return "/tmp";
}

// The group that owns the parallel-port devices; -1 when there is none.
gid_t portGroup() {
    const group* lp = ::getgrnam("lp");
    return lp ? lp->gr_gid : gid_t(-1);
}

// A mirror only those who may drive the port can have written: else its
// values must not be put on the lines.
bool trustedFile(const struct stat& st, MirrorOf of) {
    if (st.st_mode & S_IWOTH) return false;
    if (of == MirrorOf::VirtualPort) return st.st_uid == ::geteuid();
    return st.st_uid == 0 || st.st_uid == ::geteuid() || (portGroup() != gid_t(-1) && st.st_gid == portGroup());
}

// Opens the file for writing where this user may, without O_CREAT on a file
// another user made (a shared folder with the sticky bit refuses that);
// read-only otherwise. *created: this call made it.
int openMirrorFile(const std::string& path, bool create, bool* writable, bool* created) {
    *created = false;
    *writable = true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) return fd;
        if (errno == ENOENT && create) {
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd >= 0) {
                *created = true;
                return fd;
            }
            if (errno == EEXIST) continue;   // another program made it meanwhile
        }
        break;
    }
    *writable = false;
    return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

void setRealPortMirrorFolder(const std::string& folder) { realMirrorFolderSet() = folder; }

std::string portMirrorPath(uint16_t base, MirrorOf of) {
    char name[32];
    std::snprintf(name, sizeof name, "wirebench-mirror-%x", base);
    if (of == MirrorOf::RealPort) return realMirrorFolder() + "/" + name;
    const std::string virtualPath = virtualPortPath(base);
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

std::unique_ptr<PortMirror> PortMirror::open(uint16_t base, bool create, MirrorOf of) {
    const std::string path = portMirrorPath(base, of);
    // Readable for everyone, so a watcher run by another user sees it. A
    // real port's is written by every program that may drive the port (root
    // and group lp), so each claim is seen by all. O_NOFOLLOW: the folder
    // may be a shared one.
    bool writable = false, created = false;
    const int fd = openMirrorFile(path, create, &writable, &created);
    if (fd < 0) return nullptr;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok && writable && of == MirrorOf::VirtualPort && st.st_uid != ::geteuid()) writable = false;
    if (ok && created) {
        const bool shared = of == MirrorOf::RealPort && portGroup() != gid_t(-1) &&
                            ::fchown(fd, uid_t(-1), portGroup()) == 0;
        // Readable by a watcher of another user whatever the umask.
        ::fchmod(fd, shared ? 0664 : 0644);
        ok = ::fstat(fd, &st) == 0;
    }
    const bool trusted = ok && trustedFile(st, of);
    if (ok && st.st_size < off_t(mirrorSize)) ok = writable && ::ftruncate(fd, mirrorSize) == 0;
    void* map = ok ? ::mmap(nullptr, mirrorSize, writable ? PROT_READ | PROT_WRITE : PROT_READ,
                            MAP_SHARED, fd, 0)
                   : MAP_FAILED;
    if (map == MAP_FAILED) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<PortMirror>(new PortMirror(static_cast<Data*>(map), writable, trusted, fd));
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

void PortMirror::claimOpens() {
    if (writable_) __atomic_store_n(&data_->claimEnded, uint8_t(0), __ATOMIC_RELEASE);
}

void PortMirror::claimEnded() {
    if (writable_) __atomic_store_n(&data_->claimEnded, uint8_t(1), __ATOMIC_RELEASE);
}

bool PortMirror::vouchesForLines() const {
    return trusted_ && __atomic_load_n(&data_->claimEnded, __ATOMIC_ACQUIRE) == 1;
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

bool PortMirror::takeHold(const std::string& portName, std::string* why) {
    lock(true);
    const int pid = otherHolder();
    if (pid) {
        if (why) *why = portHeldReason({PortHolder::Kind::Mirrored, holderName(), pid}, portName);
    } else {
        setHolder(::getpid(), processName(::getpid()));
    }
    unlock();
    return pid == 0;
}

void PortMirror::dropHold() {
    lock(true);
    setHolder(0, {});
    unlock();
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

PortMirrorState readPortMirror(uint16_t base, MirrorOf of) {
    PortMirrorState state;
    const int fd = ::open(portMirrorPath(base, of).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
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
    if (!mirror.knows(2) || !mirror.vouchesForLines()) return false;
    *value = mirror.value(2);
    return true;
}

std::string portHolderShortName(const PortHolder& holder) {
    switch (holder.kind) {
    case PortHolder::Kind::None:
        return {};
    case PortHolder::Kind::KernelDriver:
        return "driver " + holder.name;
    case PortHolder::Kind::Mirrored:
    case PortHolder::Kind::Unseen:
        break;
    }
    return holder.name.empty() ? "another program" : holder.name;
}

std::string portHolderText(const PortHolder& holder) {
    switch (holder.kind) {
    case PortHolder::Kind::None:
        return {};
    case PortHolder::Kind::KernelDriver:
        return holder.name == "lp" ? "the kernel's printer driver lp" : "the kernel " + portHolderShortName(holder);
    case PortHolder::Kind::Mirrored:
    case PortHolder::Kind::Unseen:
        break;
    }
    if (!holder.pid) return "another program";
    return portHolderShortName(holder) + " (process " + std::to_string(holder.pid) + ")";
}
