#include "platform/portbackend/portmirror.h"
#include "platform/portbackend/portbackend.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/sysmacros.h>
#include <ctime>
#include <cstddef>
#include <pwd.h>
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

using Data = PortMirror::Data;
constexpr size_t mirrorSize = sizeof(Data) > 32 ? sizeof(Data) : 32;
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
// Looked up once: the record is checked at every step, and the group
// database may be a slow one (a directory server).
gid_t portGroup() {
    static const gid_t gid = [] {
        const group* lp = ::getgrnam("lp");
        return lp ? lp->gr_gid : gid_t(-1);
    }();
    return gid;
}

bool isPortGroup(gid_t gid) { return portGroup() != gid_t(-1) && gid == portGroup(); }

std::string userName(uid_t uid) {
    const passwd* pw = ::getpwuid(uid);
    return pw ? pw->pw_name : "user " + std::to_string(uid);
}

std::string groupName(gid_t gid) {
    const group* gr = ::getgrgid(gid);
    return gr ? gr->gr_name : "group " + std::to_string(gid);
}

// A mirror only those who may drive the port can have written: else its
// values must not be put on the lines, nor its holder believed. A real
// port's may be written by root, this user and group lp, no one else.
bool trustedFile(const struct stat& st, MirrorOf of) {
    if (!S_ISREG(st.st_mode) || (st.st_mode & S_IWOTH)) return false;
    if (of == MirrorOf::VirtualPort) return st.st_uid == ::geteuid() && !(st.st_mode & S_IWGRP);
    if ((st.st_mode & S_IWGRP) && !isPortGroup(st.st_gid) && st.st_gid != 0) return false;
    return st.st_uid == 0 || st.st_uid == ::geteuid() || isPortGroup(st.st_gid);
}

std::string modeText(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", unsigned(mode & 07777));
    return text;
}

// Why a file is not trusted, in the operator's words.
std::string distrust(const std::string& path, const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return path + " is no plain file";
    return path + " (owner " + userName(st.st_uid) + ", group " + groupName(st.st_gid) + ", mode " +
           modeText(st.st_mode) + ") may have been written by a user who may not drive the port";
}

std::string removeRemedy(const std::string& path) {
    return "Close every program that uses the port, remove the file as root (rm -f " + path +
           "), and try again";
}

// Opens the file for writing where this user may, without O_CREAT on a file
// another user made (a shared folder with the sticky bit refuses that);
// read-only otherwise. *created: this call made it. Never waits: a named
// pipe planted in its place would block an open for reading for ever.
int openMirrorFile(const std::string& path, bool create, MirrorOf of, bool* writable, bool* created) {
    *created = false;
    *writable = true;
    // Made private at first: the mode that lets the others in is set once
    // its group is right.
    const mode_t firstMode = of == MirrorOf::RealPort ? 0600 : 0644;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) return fd;
        if (errno == ENOENT && create) {
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, firstMode);
            if (fd >= 0) {
                *created = true;
                return fd;
            }
            if (errno == EEXIST) continue;   // another program made it meanwhile
        }
        if (errno != EACCES && errno != EPERM && errno != EROFS) return -1;
        break;
    }
    *writable = false;
    return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// A real port's record readable (so lockable) by the programs that may
// drive the port alone: group lp where there is one, else its owner.
// Another user can neither read it nor, with a lock, hold up those who
// drive the port.
void keepToPortUsers(int fd, const struct stat& st, bool created) {
    const bool lp = portGroup() != gid_t(-1) &&
                    (isPortGroup(st.st_gid) || (created && ::fchown(fd, uid_t(-1), portGroup()) == 0));
    const mode_t wanted = lp ? 0660 : 0600;
    // Only the owner or root may change the mode; an older, wider mode is
    // narrowed by the first of them who opens it.
    if ((st.st_mode & 0777) != wanted && (created || ((st.st_mode & 0777) & ~wanted)) &&
        (st.st_uid == ::geteuid() || ::geteuid() == 0))
        ::fchmod(fd, wanted);
}

// The record of a file, when it is whole and one we may trust.
bool loadRecord(int fd, MirrorOf of, Data* data) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !trustedFile(st, of)) return false;
    return ::pread(fd, data, sizeof *data, 0) == ssize_t(sizeof *data);
}

PortMirrorState stateOf(const Data& data) {
    PortMirrorState state;
    state.known = data.known & 0x07;
    std::memcpy(state.regs, data.regs, 3);
    char name[sizeof data.holderName];
    std::memcpy(name, data.holderName, sizeof name);
    name[sizeof name - 1] = 0;
    if (alive(data.holderPid, data.holderStart)) {
        state.holderPid = data.holderPid;
        state.holderName = name;
    }
    return state;
}

// The process that has an flock on this file, from /proc/locks; 0 when
// none is found.
int flockHolder(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return 0;
    FILE* f = std::fopen("/proc/locks", "r");
    if (!f) return 0;
    char line[256];
    int found = 0;
    while (!found && std::fgets(line, sizeof line, f)) {
        char kind[16] = {}, mode[16] = {};
        int pid = 0;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        // "1: FLOCK  ADVISORY  WRITE 1234 00:1a:5678 0 EOF"; a waiting
        // lock has "->" after the number and is skipped.
        if (std::sscanf(line, "%*d: %15s %*s %15s %d %x:%x:%llu", kind, mode, &pid, &major, &minor, &inode) == 6 &&
            std::strcmp(kind, "FLOCK") == 0 && inode == st.st_ino && major == ::major(st.st_dev) &&
            minor == ::minor(st.st_dev))
            found = pid;
    }
    std::fclose(f);
    return found;
}

uid_t processOwner(int pid) {
    struct stat st;
    return ::stat(("/proc/" + std::to_string(pid)).c_str(), &st) == 0 ? st.st_uid : uid_t(-1);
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

std::unique_ptr<PortMirror> PortMirror::open(uint16_t base, bool create, MirrorOf of, std::string* why) {
    const std::string path = portMirrorPath(base, of);
    // A real port's is written by every program that may drive the port
    // (root and group lp), so each claim is seen by all, and read by them
    // alone. O_NOFOLLOW: the folder may be a shared one.
    bool writable = false, created = false;
    const int fd = openMirrorFile(path, create, of, &writable, &created);
    if (fd < 0) {
        if (why) *why = "the port's record " + path + " cannot be opened (" + std::strerror(errno) + "). " +
                        removeRemedy(path);
        return nullptr;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (why) *why = "the port's record " + path + " is no plain file. " + removeRemedy(path);
        ::close(fd);
        return nullptr;
    }
    if (writable && of == MirrorOf::VirtualPort && st.st_uid != ::geteuid()) writable = false;
    if (of == MirrorOf::RealPort && trustedFile(st, of)) keepToPortUsers(fd, st, created);
    // A new file is a record that knows nothing. One found short is left
    // so, unusable: made whole with zeros it would say nobody holds the
    // port while its holder may still be driving it.
    if (created && ::ftruncate(fd, mirrorSize) != 0) writable = false;
    return std::unique_ptr<PortMirror>(new PortMirror(path, of, writable, fd));
}

std::unique_ptr<PortMirror> PortMirror::hold(uint16_t base, MirrorOf of, const std::string& portName,
                                             std::string* why) {
    auto mirror = open(base, true, of, why);
    if (!mirror) return nullptr;
    if (!mirror->usable() || !mirror->writable_) {
        if (why)
            *why = mirror->usable() ? "the port's record " + mirror->path_ + " cannot be written by this user. " +
                                          removeRemedy(mirror->path_)
                                    : mirror->unusableReason();
        return nullptr;
    }
    if (!mirror->takeHold(portName, why)) return nullptr;
    return mirror;
}

PortMirror::~PortMirror() { ::close(fd_); }

std::optional<PortMirror::Data> PortMirror::load() const {
    Data data{};
    if (!loadRecord(fd_, of_, &data)) return std::nullopt;
    return data;
}

bool PortMirror::usable() const { return load().has_value(); }

std::string PortMirror::unusableReason() const {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return "the port's record " + path_ + " cannot be read. " + removeRemedy(path_);
    if (!trustedFile(st, of_)) return "the port's record " + distrust(path_, st) + ". " + removeRemedy(path_);
    if (!usable())
        return "the port's record " + path_ + " is damaged (" + std::to_string(st.st_size) + " bytes). " +
               removeRemedy(path_);
    return {};
}

bool PortMirror::writeAt(size_t offset, const void* bytes, size_t size) {
    if (!writable_) return false;
    struct stat st;
    // Never into a file that others could have written: nothing we put
    // there would be believed, and it is not ours.
    if (::fstat(fd_, &st) != 0 || !trustedFile(st, of_)) return false;
    return ::pwrite(fd_, bytes, size, off_t(offset)) == ssize_t(size);
}

bool PortMirror::lock(long milliseconds) {
    timespec start{}, now{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const long waited = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
        if (waited >= milliseconds) return false;
        const timespec pause{0, 1000000};
        ::nanosleep(&pause, nullptr);
    }
}

void PortMirror::unlock() { ::flock(fd_, LOCK_UN); }

std::string PortMirror::lockedReason() const {
    const int pid = flockHolder(fd_);
    if (pid <= 0)
        return "the port's record " + path_ + " stays locked by another program. Find it as root with fuser -v " +
               path_ + ", close it, and try again";
    const std::string name = processName(pid);
    const uid_t owner = processOwner(pid);
    const std::string who = (name.empty() ? "a program" : name) + " (process " + std::to_string(pid) +
                            (owner != uid_t(-1) ? ", user " + userName(owner) : std::string()) + ")";
    return "the port's record " + path_ + " stays locked by " + who +
           ". Close that program (as root: kill " + std::to_string(pid) + ") and try again";
}

void PortMirror::record(unsigned offset, uint8_t value) {
    if (offset > 2) return;
    if (!writeAt(offsetof(Data, regs) + offset, &value, 1)) return;
    uint8_t known = 0;
    if (::pread(fd_, &known, 1, offsetof(Data, known)) != 1) return;
    if (known & (1u << offset)) return;
    known = uint8_t(known | 1u << offset);
    writeAt(offsetof(Data, known), &known, 1);
}

void PortMirror::claimOpens() {
    const uint8_t open = 0;
    writeAt(offsetof(Data, claimEnded), &open, 1);
}

void PortMirror::claimEnded() {
    const uint8_t ended = 1;
    writeAt(offsetof(Data, claimEnded), &ended, 1);
}

bool PortMirror::vouchesForLines() const {
    const std::optional<Data> data = load();
    return writable_ && data && data->claimEnded == 1;
}

void PortMirror::setHolder(int pid, const std::string& name) {
    // The status lines the last holder read are not this holder's.
    uint8_t known = 0;
    if (::pread(fd_, &known, 1, offsetof(Data, known)) == 1) {
        known = uint8_t(known & ~statusBit);
        writeAt(offsetof(Data, known), &known, 1);
    }
    const int32_t nobody = 0, holder = pid;
    writeAt(offsetof(Data, holderPid), &nobody, sizeof nobody);
    char text[sizeof Data::holderName] = {};
    std::strncpy(text, name.c_str(), sizeof text - 1);
    writeAt(offsetof(Data, holderName), text, sizeof text);
    const uint64_t start = processStartTime(pid);
    writeAt(offsetof(Data, holderStart), &start, sizeof start);
    writeAt(offsetof(Data, holderPid), &holder, sizeof holder);
}

bool PortMirror::takeHold(const std::string& portName, std::string* why) {
    if (!lock(holderWaitMs)) {
        if (why) *why = lockedReason();
        return false;
    }
    const std::optional<Data> data = load();
    const int pid = data ? otherHolder() : 0;
    if (!data) {
        if (why) *why = unusableReason();
    } else if (pid) {
        if (why) *why = portHeldReason({PortHolder::Kind::Mirrored, holderName(), pid}, portName);
    } else {
        setHolder(::getpid(), processName(::getpid()));
    }
    unlock();
    return data && pid == 0;
}

void PortMirror::dropHold() {
    // Letting go never waits long: the port is ours to give back whoever
    // has the lock.
    const bool locked = lock(holderWaitMs);
    setHolder(0, {});
    if (locked) unlock();
}

PortMirrorState PortMirror::state() const {
    const std::optional<Data> data = load();
    return data ? stateOf(*data) : PortMirrorState{};
}

int PortMirror::otherHolder() const {
    const int pid = state().holderPid;
    return pid != ::getpid() ? pid : 0;
}

PortMirrorState readPortMirror(uint16_t base, MirrorOf of) {
    const int fd = ::open(portMirrorPath(base, of).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    Data data{};
    const bool ok = loadRecord(fd, of, &data);
    ::close(fd);
    return ok ? stateOf(data) : PortMirrorState{};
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
