#pragma once
#include <cstdint>
#include <memory>
#include <string>

// Writable side of a real port's mirror file (see readPortMirror). Opened
// read-only when the file belongs to another user: then nothing is recorded.
class PortMirror {
public:
    // create: make the file when it is missing.
    static std::unique_ptr<PortMirror> open(uint16_t base, bool create);
    ~PortMirror();
    PortMirror(const PortMirror&) = delete;
    PortMirror& operator=(const PortMirror&) = delete;

    void record(unsigned offset, uint8_t value);
    // The holder's process and name; pid 0 says nobody holds the port.
    void setHolder(int pid, const std::string& name);
    bool known() const;
    uint8_t value(unsigned offset) const;
    // Our programs claim a port only while they hold this lock, so their
    // claims never meet in the kernel's queue of waiting claims. Held for
    // the moment of a claim (the holder) or of one access (a watcher).
    bool lock(bool wait);
    void unlock();
    // The live holder other than this process, or 0.
    int otherHolder() const;
    std::string holderName() const;

    struct Data;

private:
    PortMirror(Data* data, bool writable, int fd) : data_(data), writable_(writable), fd_(fd) {}
    Data* data_;
    bool writable_;
    int fd_;   // kept open for the lock
};

// The command name of a process ("wirebench"), empty when unknown.
std::string processName(int pid);
