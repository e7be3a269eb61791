#pragma once
#include "platform/portbackend/portbackend.h"
#include <cstdint>
#include <memory>
#include <string>

// Writable side of a port's mirror file (see readPortMirror). Opened
// read-only when this user may not write it: then nothing is recorded.
class PortMirror {
public:
    // create: make the file when it is missing.
    static std::unique_ptr<PortMirror> open(uint16_t base, bool create, MirrorOf of);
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
    // True when the last claim of our programs ended cleanly and the file
    // is one only programs that may drive the port can have written.
    bool vouchesForLines() const;    // The holder's process and name; pid 0 says nobody holds the port. A
    // new holder has read no status yet.
    void setHolder(int pid, const std::string& name);
    // Names this process the port's one holder, under the lock; false, with
    // the reason and remedy in *why, while another live program holds it
    // (portName: what the remedy names, "parport0" or a file).
    bool takeHold(const std::string& portName, std::string* why);
    // Names nobody as holder, under the lock.
    void dropHold();
    // Bit k set: register k was written (status: read by the holder).
    uint8_t known() const;
    bool knows(unsigned offset) const { return offset <= 2 && (known() >> offset & 1); }
    uint8_t value(unsigned offset) const;
    // Our programs claim a port only while they hold this lock, so their
    // claims never meet in the kernel's queue of waiting claims. Held for
    // the moment of a claim (the holder) or of one access (a watcher).
    bool lock(bool wait);
    void unlock();
    // The live holder other than this process, or 0: the recorded process
    // with the start time it had when it took the port, so a process that
    // ended and whose number was given to another is not taken for it.
    int otherHolder() const;
    std::string holderName() const;

    struct Data;

private:
    PortMirror(Data* data, bool writable, bool trusted, int fd)
        : data_(data), writable_(writable), trusted_(trusted), fd_(fd) {}
    Data* data_;
    bool writable_;
    bool trusted_;   // written only by root, this user or group lp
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
