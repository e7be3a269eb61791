#include "platform/portbackend/portbackend.h"
#include "platform/portbackend/portmirror.h"
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <pwd.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr unsigned char controlLines = 0x0F;   // the four control pins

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

template <typename Visit>
void forEachKernelPort(Visit visit) {
    DIR* dir = ::opendir("/proc/sys/dev/parport");
    if (!dir) return;
    while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.rfind("parport", 0) != 0 || name.size() == 7) continue;
        if (visit(name, procBaseAddress(name))) break;
    }
    ::closedir(dir);
}

// The parportN name the kernel gives the port at this base address.
std::string ppdevNameFor(uint16_t base) {
    std::string found;
    forEachKernelPort([&](const std::string& name, long address) {
        if (address == base) found = name;
        return !found.empty();
    });
    return found;
}

// The kernel names the device that holds a port, "none" when it is free.
std::string activeDevice(const std::string& portName) {
    const std::string path = "/proc/sys/dev/parport/" + portName + "/devices/active";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return "none";
    char holder[64] = {};
    const bool read = std::fscanf(f, "%63s", holder) == 1;
    std::fclose(f);
    return read ? holder : "none";
}

// The first other process with the device open, as its name and number;
// only processes this user may look into are found.
PortHolder processUsing(const std::string& device) {
    PortHolder found;
    DIR* proc = ::opendir("/proc");
    if (!proc) return found;
    while (dirent* p = ::readdir(proc)) {
        const int pid = std::atoi(p->d_name);
        if (pid <= 0 || pid == ::getpid()) continue;
        const std::string fdDir = std::string("/proc/") + p->d_name + "/fd";
        DIR* fds = ::opendir(fdDir.c_str());
        if (!fds) continue;
        while (dirent* f = ::readdir(fds)) {
            char target[256];
            const std::string link = fdDir + "/" + f->d_name;
            const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
            if (n > 0 && std::string(target, size_t(n)) == device) {
                found = {PortHolder::Kind::Unseen, processName(pid), pid};
                break;
            }
        }
        ::closedir(fds);
        if (found.pid) break;
    }
    ::closedir(proc);
    return found;
}

// Which program holds the port, as far as this process can tell: one of
// ours alive in the mirror, whose writes are seen; a kernel driver; else a
// program whose writes cannot be seen, named when this user may look.
PortHolder holderOf(const std::string& portName, PortMirror* mirror) {
    const std::string active = activeDevice(portName);
    if (active == "none") return {};
    if (const int pid = mirror ? mirror->otherHolder() : 0)
        return {PortHolder::Kind::Mirrored, mirror->holderName(), pid};
    if (active.rfind("ppdev", 0) != 0) {
        // The kernel names the device ("lp", "lp0"); its module is the name
        // without the number.
        std::string driver = active;
        while (!driver.empty() && std::isdigit(static_cast<unsigned char>(driver.back()))) driver.pop_back();
        return {PortHolder::Kind::KernelDriver, driver.empty() ? active : driver, 0};
    }
    PortHolder user = processUsing("/dev/" + portName);
    user.kind = PortHolder::Kind::Unseen;
    return user;
}

}  // namespace

std::string portHeldReason(const PortHolder& holder, const std::string& portName) {
    const std::string text = portHolderText(holder);
    if (holder.kind == PortHolder::Kind::KernelDriver)
        return "it is held by " + text + ". Unload the driver as root (modprobe -r " + holder.name +
               ") and keep it from loading again with a line \"blacklist " + holder.name +
               "\" in a file in /etc/modprobe.d, then try again";
    if (holder.pid)
        return "it is held by another program: " + text +
               ". Close that program, or let it finish, and try again";
    return "it is held by another program. Find it as root with fuser -v /dev/" + portName +
           ", close it, and try again";
}

namespace {

bool inGroup(gid_t gid) {
    if (::getegid() == gid) return true;
    gid_t groups[256];
    const int n = ::getgroups(256, groups);
    for (int i = 0; i < n; ++i)
        if (groups[i] == gid) return true;
    return false;
}

std::string permissionReason(const std::string& device) {
    const passwd* pw = ::getpwuid(::geteuid());
    const std::string user = pw ? pw->pw_name : "this user";
    const group* lp = ::getgrnam("lp");
    if (lp && !inGroup(lp->gr_gid))
        return "permission denied on " + device + ": user " + user +
               " is not in group lp. Add the user to group lp as root (adduser " + user +
               " lp) and log in again";
    return "permission denied on " + device +
           ". Make the device belong to group lp (the distribution's udev rules do) and log in "
           "again after joining the group";
}

void noAction(int) {}

// The signal that ends a claim's wait: one of the real-time signals, which
// nothing else in our programs uses, given a handler once for the whole
// run. Swapping a handler at every claim would, for that moment, take it
// from any other thread that relies on it.
int claimSignal() {
    static const int signal = [] {
        const int number = SIGRTMAX - 3;
        struct sigaction present {};
        ::sigaction(number, nullptr, &present);
        if (present.sa_handler == SIG_DFL || present.sa_handler == SIG_IGN) {
            struct sigaction quiet {};
            quiet.sa_handler = noAction;   // no SA_RESTART: the wait ends with EINTR
            sigemptyset(&quiet.sa_mask);
            ::sigaction(number, &quiet, nullptr);
        }
        return number;
    }();
    return signal;
}

// PPCLAIM waits as long as another device holds the port. The claim is
// only tried on a port the kernel lists as free, so a wait means another
// program took it in that moment: give up after a short time instead of
// freezing. The timer signal goes to this thread alone, and repeats, so a
// signal that came before the wait began cannot leave it waiting for ever.
bool claimWithin(int fd, long milliseconds) {
    sigevent ev{};
    ev.sigev_notify = SIGEV_THREAD_ID;
    ev.sigev_signo = claimSignal();
    ev._sigev_un._tid = static_cast<pid_t>(::syscall(SYS_gettid));
    timer_t timer{};
    const bool timed = ::timer_create(CLOCK_MONOTONIC, &ev, &timer) == 0;
    if (!timed) return false;   // an unbounded wait is never started
    itimerspec spec{};
    spec.it_value.tv_sec = milliseconds / 1000;
    spec.it_value.tv_nsec = (milliseconds % 1000) * 1000000L;
    spec.it_interval.tv_nsec = 10 * 1000000L;
    ::timer_settime(timer, 0, &spec, nullptr);
    const bool claimed = ::ioctl(fd, PPCLAIM) == 0;
    ::timer_delete(timer);
    return claimed;
}

uint8_t readRegister(int fd, unsigned offset) {
    unsigned char value = 0;
    static const unsigned long requests[] = {PPRDATA, PPRSTATUS, PPRCONTROL};
    if (offset <= 2) ::ioctl(fd, requests[offset], &value);
    return value;
}

// The status register is input only; nothing is written there.
void writeRegister(int fd, unsigned offset, uint8_t value) {
    unsigned char v = value;
    if (offset == 0) ::ioctl(fd, PPWDATA, &v);
    else if (offset == 2) ::ioctl(fd, PPWCONTROL, &v);
}

// A driver of the kernel other than ppdev registered on the port (the
// printer driver lp): it may drive the lines whenever it prints, so what our
// programs last left there cannot be vouched for.
bool otherDriverRegistered(const std::string& portName) {
    DIR* dir = ::opendir(("/proc/sys/dev/parport/" + portName + "/devices").c_str());
    if (!dir) return false;
    bool found = false;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || name == "active" || name.rfind("ppdev", 0) == 0) continue;
        found = true;
        break;
    }
    ::closedir(dir);
    return found;
}

enum class Claim { Held, GivenUp, Claimed };

// Claims the port for one of our programs; the caller holds the mirror's
// lock, so no other program of ours claims or lets go meanwhile.
// parport_pc writes the claiming device's saved control register at every
// claim: a device's first claim writes the kernel's start value (0Ch), a
// later one the value at its own last release. The control lines are put
// back only when the mirror can vouch for them: the last claim of our
// programs ended with a release, and no other driver or program can have
// driven them since. Otherwise they stay as the claim left them. Either
// way the mirror then records the lines as they are.
Claim claimFree(int fd, const std::string& portName, PortMirror* mirror, long milliseconds) {
    if (activeDevice(portName) != "none") return Claim::Held;
    uint8_t putBack = 0;
    const bool vouched = mirror && controlToPutBack(*mirror, &putBack) && !otherDriverRegistered(portName);
    if (mirror) mirror->claimOpens();
    if (!claimWithin(fd, milliseconds)) return Claim::GivenUp;
    if (vouched) {
        unsigned char now = 0, wanted = putBack & controlLines;
        if (::ioctl(fd, PPRCONTROL, &now) == 0 && (now & controlLines) != wanted) ::ioctl(fd, PPWCONTROL, &wanted);
    }
    if (mirror) {
        mirror->record(0, readRegister(fd, 0));
        mirror->record(2, readRegister(fd, 2));
    }
    return Claim::Claimed;
}

// The port was found held, and not by a live program of ours (which could
// not hold it while we have the lock without being named): another program
// drives the lines, so what the mirror says of them is no longer vouched for.
void noteStrangerHold(PortMirror* mirror) {
    if (mirror && !mirror->otherHolder()) mirror->claimOpens();
}

// Lets the port go; from here the mirror vouches for the lines it records.
void releaseClaim(int fd, PortMirror* mirror) {
    ::ioctl(fd, PPRELEASE);
    if (mirror) mirror->claimEnded();
}

// A port claimed for the life of the program, so no other program takes the
// lines mid-cut; every write is mirrored for a watcher.
class HeldPort : public PortBackend {
public:
    // Called with the port just claimed and the mirror's lock held, so no
    // watcher looks between the claim and the holder's entry in the mirror.
    HeldPort(uint16_t base, int fd, std::unique_ptr<PortMirror> mirror)
        : base_(base), fd_(fd), mirror_(std::move(mirror)) {
        if (mirror_) mirror_->setHolder(::getpid(), processName(::getpid()));
    }
    // Lets go under the lock, as it claimed: a watcher never finds the port
    // still claimed with no holder named, which it would take for a stranger.
    // The port is let go even when the lock cannot be had in time: a
    // program never stays holding it for the sake of its record.
    ~HeldPort() override {
        const bool locked = mirror_ && mirror_->lock(PortMirror::holderWaitMs);
        releaseClaim(fd_, mirror_.get());
        if (mirror_) mirror_->setHolder(0, {});
        if (locked) mirror_->unlock();
        ::close(fd_);
    }
    std::string name() const override { return "ppdev"; }
    uint16_t base() const override { return base_; }
    uint8_t read(unsigned offset) override {
        const uint8_t value = readRegister(fd_, offset);
        if (offset == 1 && mirror_) mirror_->record(1, value);
        return value;
    }
    void write(unsigned offset, uint8_t value) override {
        writeRegister(fd_, offset, value);
        if (offset != 1 && mirror_) mirror_->record(offset, value);
    }

private:
    uint16_t base_;
    int fd_;
    std::unique_ptr<PortMirror> mirror_;
};

// A watcher's view of a port: while another program holds it, reads show
// that program's mirror and writes are dropped; while it is free, each
// access claims the port for that moment alone.
class WatchedPort : public PortBackend {
public:
    WatchedPort(uint16_t base, std::string portName, int fd)
        : base_(base), portName_(std::move(portName)), fd_(fd) {}
    ~WatchedPort() override {
        if (fd_ >= 0) ::close(fd_);
    }
    std::string name() const override { return "ppdev"; }
    uint16_t base() const override { return base_; }

    uint8_t read(unsigned offset) override {
        uint8_t value = 0;
        const Look look = access([&] { value = readRegister(fd_, offset); });
        if (look == Look::Held) value = heldView().regs[offset <= 2 ? offset : 0];
        return value;
    }
    void write(unsigned offset, uint8_t value) override {
        access([&] {
            writeRegister(fd_, offset, value);
            if (offset != 1 && mirror_) mirror_->record(offset, value);
        });
    }
    // One claim for all three registers: every claim is a write of the
    // control register by the kernel.
    PortSnapshot snapshot() override {
        PortSnapshot live;
        switch (access([&] {
            for (unsigned k = 0; k < 3; ++k) live.regs[k] = readRegister(fd_, k);
        })) {
        case Look::Done:
            live.known = 0x07;
            return live;
        case Look::Held:
            return heldView();
        case Look::NotNow:
            break;
        }
        PortSnapshot none;
        none.seen = false;
        return none;
    }
    PortHolder holder() override {
        // A program of ours claiming at this moment (a watcher's access, a
        // holder taking the port) has the lock: it is not holding the port.
        // While the lock cannot be had, the holder last found stands.
        PortMirror* m = mirror();
        if (m && !m->lock(PortMirror::watcherWaitMs)) {
            problem_ = m->lockedReason();
            return lastHolder_;
        }
        lastHolder_ = holderOf(portName_, m);
        if (m) m->unlock();
        return lastHolder_;
    }
    std::string lookProblem() override { return problem_; }

private:
    enum class Look { Done, Held, NotNow };

    // The mirror, when it is one we can rely on: a record others could have
    // written, or that is cut short, is neither locked nor believed, and the
    // port is then watched as if there were none.
    PortMirror* mirror() {
        std::string why;
        if (!mirror_) mirror_ = PortMirror::open(base_, true, MirrorOf::RealPort, &why);
        if (mirror_ && !mirror_->usable()) why = mirror_->unusableReason();
        problem_ = why;
        return why.empty() ? mirror_.get() : nullptr;
    }

    // What can be seen of a held port: the registers the live holder's
    // mirror knows; nothing of a holder whose writes are not mirrored.
    PortSnapshot heldView() {
        PortSnapshot view;
        PortMirror* m = mirror();
        if (!m) return view;
        const PortMirrorState state = m->state();
        if (!state.holderPid || state.holderPid == ::getpid()) return view;
        for (unsigned k = 0; k < 3; ++k)
            if (state.known >> k & 1) {
                view.regs[k] = state.regs[k];
                view.known |= uint8_t(1u << k);
            }
        return view;
    }

    bool deviceOpen() {
        if (fd_ < 0) fd_ = ::open(("/dev/" + portName_).c_str(), O_RDWR | O_CLOEXEC);
        return fd_ >= 0;
    }

    // A claim given up stays queued in the kernel, which would hand the port
    // to it (and its saved control lines) when the holder lets go: leave the
    // queue by closing the device.
    void leaveClaimQueue() {
        ::close(fd_);
        fd_ = -1;
    }

    // The action with the port claimed for it alone, when the port is free
    // and no program of ours is claiming it. Held: another program has the
    // port; NotNow: it could not be looked at this time (another program of
    // ours had the lock too long, or took the port in that moment).
    template <typename Action>
    Look access(Action action) {
        if (!deviceOpen()) return Look::NotNow;
        PortMirror* m = mirror();
        if (m && !m->lock(PortMirror::watcherWaitMs)) {
            problem_ = m->lockedReason();
            return Look::NotNow;
        }
        const Claim claim = claimFree(fd_, portName_, m, 100);
        if (claim == Claim::Claimed) {
            action();
            releaseClaim(fd_, m);
        } else if (claim == Claim::GivenUp) {
            leaveClaimQueue();
        } else {
            noteStrangerHold(m);
        }
        if (m) m->unlock();
        return claim == Claim::Claimed ? Look::Done : claim == Claim::Held ? Look::Held : Look::NotNow;
    }

    uint16_t base_;
    std::string portName_;
    int fd_;
    std::unique_ptr<PortMirror> mirror_;
    PortHolder lastHolder_;
    std::string problem_;
};

void setWhy(std::string* why, const std::string& text) {
    if (why) *why = text;
}

}  // namespace

std::string otherPortRemedy(const std::vector<uint16_t>& listed) {
    for (uint16_t b : listed)
        if (isStandardBase(b)) return "Choose " + portAddressText(b) + " as the port address in Machine Setup";
    return "Machine Setup offers only " + standardBasesText("and") + ": set the card to one of them (with its "
           "jumpers or in the computer's setup), or use a parallel port that sits at one of them";
}

std::vector<uint16_t> kernelPortBases() {
    std::vector<uint16_t> bases;
    forEachKernelPort([&](const std::string&, long address) {
        if (address > 0 && address <= 0xFFFF) bases.push_back(uint16_t(address));
        return false;
    });
    return bases;
}

bool kernelListsPort(uint16_t base) { return !ppdevNameFor(base).empty(); }

std::unique_ptr<PortBackend> openPpdevPort(uint16_t base, PortRole role, std::string* why) {
    const std::string name = ppdevNameFor(base);
    if (name.empty()) {
        const std::vector<uint16_t> listed = kernelPortBases();
        if (listed.empty()) {
            setWhy(why, "the kernel lists no parallel port. Load its drivers as root (modprobe "
                        "parport_pc ppdev), or choose backend=virtual in zeph.conf or ZEPH_BACKEND to work "
                        "with a simulated port");
        } else {
            std::string list;
            for (uint16_t b : listed) list += (list.empty() ? "" : ", ") + portAddressText(b);
            setWhy(why, "there is no parallel port at " + portAddressText(base) +
                            " (the kernel lists " + list + "). " + otherPortRemedy(listed));
        }
        return nullptr;
    }
    const std::string device = "/dev/" + name;
    const int fd = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM) setWhy(why, permissionReason(device));
        else if (error == ENOENT || error == ENXIO || error == ENODEV)
            setWhy(why, device + " does not exist. Load the ppdev driver as root (modprobe ppdev)");
        else
            setWhy(why, device + " cannot be opened (" + std::strerror(error) +
                            "). Look for the port's error in the kernel's log (dmesg as root), "
                            "then reload its drivers as root (modprobe -r ppdev parport_pc, "
                            "then modprobe parport_pc ppdev)");
        return nullptr;
    }
    if (role == PortRole::Watcher) return std::make_unique<WatchedPort>(base, name, fd);
    // The kernel lets one device claim the port, so the record is not what
    // keeps a second holder out: one that cannot be relied on is left alone
    // (nothing put back from it, nothing written to it) and the port is
    // held without it.
    auto mirror = PortMirror::open(base, true, MirrorOf::RealPort);
    if (mirror && !mirror->usable()) mirror.reset();
    // lptwatch claims a free port only for one access, under the lock.
    PortMirror* lock = mirror.get();
    if (lock && !lock->lock(PortMirror::holderWaitMs)) {
        setWhy(why, lock->lockedReason());
        ::close(fd);
        return nullptr;
    }
    const Claim claim = claimFree(fd, name, lock, 500);
    if (claim != Claim::Claimed) {
        if (claim == Claim::Held) noteStrangerHold(lock);
        if (lock) lock->unlock();
        setWhy(why, portHeldReason(holderOf(name, mirror.get()), name));
        ::close(fd);
        return nullptr;
    }
    auto held = std::make_unique<HeldPort>(base, fd, std::move(mirror));
    if (lock) lock->unlock();
    return held;
}
