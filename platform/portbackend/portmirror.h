#pragma once
#include "platform/portbackend/portbackend.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Writable side of a port's mirror file (see readPortMirror). Opened
// read-only when this user may not write it: then nothing is recorded.
//
// The file lies in a folder every user shares and may be changed by anyone
// who may write it while we read it, so it is read and written with plain
// reads and writes, never mapped: a file cut short under a mapping would
// kill the program (SIGBUS) with the hot wire in whatever state it was. A
// record that is too short, or that a user who may not drive the port could
// have written, is unusable: it names no holder and vouches for nothing.
class PortMirror {
public:
    // create: make the file when it is missing. Null when it cannot be
    // opened, with the reason and remedy in *why.
    static std::unique_ptr<PortMirror> open(uint16_t base, bool create, MirrorOf of, std::string* why = nullptr);
    // Opens the mirror and names this process the port's one holder, under
    // the lock; null, with the reason and remedy in *why, while another live
    // program holds it, and whenever the record cannot be opened, trusted,
    // read or locked in time: a record that cannot be relied on never lets
    // two programs hold the port (portName: what the remedy names).
    static std::unique_ptr<PortMirror> hold(uint16_t base, MirrorOf of, const std::string& portName,
                                            std::string* why);
    ~PortMirror();
    PortMirror(const PortMirror&) = delete;
    PortMirror& operator=(const PortMirror&) = delete;

    // A value one of our programs wrote or found at its claim (data,
    // control) or the holder read (status); each register is known on its own.
    void record(unsigned offset, uint8_t value);
    // A program of ours is about to claim the port: until it lets the port
    // go again, what the mirror says of the lines cannot be vouched for (a
    // holder that dies never lets go).
    void claimOpens();
    // The claim just ended with the port released: the lines are as the
    // mirror says until the next claim.
    void claimEnded();
    // True when the last claim of our programs ended cleanly, the file is
    // one only programs that may drive the port can have written, and this
    // user may write it (else our own claims would go unrecorded and an old
    // value would be put back over them).
    bool vouchesForLines() const;
    // The holder's process and name; pid 0 says nobody holds the port. A
    // new holder has read no status yet.
    void setHolder(int pid, const std::string& name);
    // Names this process the port's one holder, under the lock; false, with
    // the reason and remedy in *why, while another live program holds it or
    // the lock cannot be had in time (portName: what the remedy names,
    // "parport0" or a file).
    bool takeHold(const std::string& portName, std::string* why);
    // Names nobody as holder, under the lock when it can be had in time.
    void dropHold();
    // The record as it is now; nothing known, nobody holding, when it is
    // unusable.
    PortMirrorState state() const;
    // Bit k set: register k was written (status: read by the holder).
    uint8_t known() const { return state().known; }
    bool knows(unsigned offset) const { return offset <= 2 && (known() >> offset & 1); }
    uint8_t value(unsigned offset) const { return offset <= 2 ? state().regs[offset] : 0; }
    // Our programs claim a port only while they hold this lock, so their
    // claims never meet in the kernel's queue of waiting claims. Held for
    // the moment of a claim (the holder) or of one access (a watcher).
    // Waits at most `milliseconds`; false when it could not be had.
    bool lock(long milliseconds);
    void unlock();
    // Why lock() could not be had, with the remedy: who has it, as far as
    // this user can tell.
    std::string lockedReason() const;
    // The live holder other than this process, or 0: the recorded process
    // with the start time it had when it took the port, so a process that
    // ended and whose number was given to another is not taken for it.
    int otherHolder() const;
    std::string holderName() const { return state().holderName; }
    // False when the record is of no use: others than those who may drive
    // the port could have written it, or it is not whole.
    bool usable() const;
    // Why the record is of no use, with the remedy; empty when it is usable.
    std::string unusableReason() const;

    struct Data;

    // How long a program of ours waits for the lock: a holder for as long
    // as another's claim may take, a watcher for a moment of one access.
    static constexpr long holderWaitMs = 2000;
    static constexpr long watcherWaitMs = 250;

private:
    PortMirror(std::string path, MirrorOf of, bool writable, int fd)
        : path_(std::move(path)), of_(of), writable_(writable), fd_(fd) {}
    std::optional<Data> load() const;
    bool writeAt(size_t offset, const void* bytes, size_t size);
    std::string path_;
    MirrorOf of_;
    bool writable_;
    int fd_;   // kept open for the lock
};

// The command name of a process ("wirebench"), empty when unknown.
std::string processName(int pid);
// When the process started, in clock ticks after boot; 0 when there is none.
uint64_t processStartTime(int pid);

// The register the kernel's claim may have changed and that must be put
// back: the control register, when a program of ours wrote or read it and
// its last claim ended cleanly, so nothing else can have driven the lines
// since (a claim writes the claiming device's saved control value); never a
// value nobody wrote, nor one a killed holder left behind.
bool controlToPutBack(const PortMirror& mirror, uint8_t* value);
