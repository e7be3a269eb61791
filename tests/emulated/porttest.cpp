// Guest side of the emulated-port test: runs inside a small Linux with a
// PC parallel port at 378h. Each mode checks one behaviour and ends with
// status 0 and a line "PASS ..." or status 1 and the reason.
//   library NAME          the port-I/O library reads back every data byte and
//                         the control register; NAME is the backend it chose
//   unavailable AT TEXT   the library refuses the port at AT (hex) and its
//                         reason contains TEXT
//   find                  lptwatch's port finding lists exactly 378h
//   writer ACK N          as wirebench: holds the port, writes 1..N to the
//                         data register, each after the watcher saw the last,
//                         and checks its control lines never change; lets
//                         the port go when ACK.release says 1
//   watcher ACK N         as lptwatch, started first: samples the free port
//                         until the writer takes it, then sees it held, sees
//                         each byte and tries to write, which must do nothing
//   free CONTROL          as lptwatch on a port nobody holds: finds the
//                         control lines at CONTROL (hex) as the last holder
//                         left them, and writes and reads the data register
//   stranger ACK          as a user not in group lp: locks the real port's
//                         record if it can open it (ACK.locked says 1, or 2
//                         when it cannot), until ACK.release says 1
//   forge                 as a user not in group lp: makes the real port's
//                         record, naming process 1 (init) as holder of data
//                         FFh and control 0Dh (hot wire on)
//   mark N                (root) writes N to base + 7, a register that drives
//                         no pin, so QEMU's log of port writes shows where
//                         each step of the guest's script begins
#include "lptwatch/portaccess.h"
#include "platform/portbackend/portbackend.h"
#include "platform/portbackend/portmirror.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/io.h>
#include <unistd.h>

namespace {

constexpr int16_t Data = 0x378, Control = 0x37A;
// Every wait for the other process gives up after this many seconds.
constexpr long waitLimitSeconds = 30;

// True while the wait begun at `start` may go on.
bool withinLimit(const timespec& start) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec - start.tv_sec < waitLimitSeconds;
}

timespec startOfWait() {
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    return start;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "FAIL %s\n", why.c_str());
    return 1;
}

struct Library {
    void (*PortOut)(int16_t, uint8_t);
    uint8_t (*PortIn)(int16_t);
    void (*SetPortBit)(int16_t, uint8_t);
    void (*ClrPortBit)(int16_t, uint8_t);
    int16_t (*GetPortBit)(int16_t, uint8_t);
    int (*ZephPortStatus)(int16_t);
    const char* (*ZephBackendName)(int16_t);
    const char* (*ZephPortProblem)(int16_t);
    bool ok = false;
};

template <typename Fn>
void bind(void* handle, const char* name, Fn* fn, bool* ok) {
    *fn = reinterpret_cast<Fn>(::dlsym(handle, name));
    if (!*fn) *ok = false;
}

// Loaded by name from beside this program, as wirebench loads it.
Library loadLibrary(const char* self) {
    Library lib;
    std::string dir(self);
    dir = dir.find('/') == std::string::npos ? "." : dir.substr(0, dir.rfind('/'));
    void* handle = ::dlopen((dir + "/libzeph.so").c_str(), RTLD_NOW);
    if (!handle) return lib;
    lib.ok = true;
    bind(handle, "PortOut", &lib.PortOut, &lib.ok);
    bind(handle, "PortIn", &lib.PortIn, &lib.ok);
    bind(handle, "SetPortBit", &lib.SetPortBit, &lib.ok);
    bind(handle, "ClrPortBit", &lib.ClrPortBit, &lib.ok);
    bind(handle, "GetPortBit", &lib.GetPortBit, &lib.ok);
    bind(handle, "ZephPortStatus", &lib.ZephPortStatus, &lib.ok);
    bind(handle, "ZephBackendName", &lib.ZephBackendName, &lib.ok);
    bind(handle, "ZephPortProblem", &lib.ZephPortProblem, &lib.ok);
    return lib;
}

uint8_t controlLines(Library& lib) {
    uint8_t value = 0;
    for (uint8_t bit = 0; bit < 4; ++bit)
        if (lib.GetPortBit(Control, bit)) value |= uint8_t(1u << bit);
    return value;
}

int libraryReadsBack(Library& lib, const std::string& expected) {
    if (lib.ZephPortStatus(Data) != 0) return fail(std::string("port refused: ") + lib.ZephPortProblem(Data));
    const std::string name = lib.ZephBackendName(Data);
    if (name != expected) return fail("backend " + name + ", expected " + expected);
    for (int v = 0; v < 256; ++v) {
        lib.PortOut(Data, uint8_t(v));
        if (lib.PortIn(Data) != v) return fail("data " + std::to_string(v) + " read back " + std::to_string(lib.PortIn(Data)));
        for (uint8_t bit = 0; bit < 8; ++bit)
            if ((lib.GetPortBit(Data, bit) != 0) != ((v >> bit) & 1))
                return fail("GetPortBit data " + std::to_string(v) + " bit " + std::to_string(bit));
    }
    for (int v = 0; v < 16; ++v) {
        lib.PortOut(Control, uint8_t(v));
        if ((lib.PortIn(Control) & 0x0F) != v || controlLines(lib) != v)
            return fail("control " + std::to_string(v) + " read back " + std::to_string(lib.PortIn(Control)));
    }
    lib.PortOut(Control, 0);
    lib.PortOut(Data, 0x0F);
    for (uint8_t bit = 0; bit < 4; ++bit) {
        lib.SetPortBit(Control, bit);
        if (controlLines(lib) != (1u << bit)) return fail("SetPortBit control " + std::to_string(bit));
        lib.ClrPortBit(Control, bit);
        if (controlLines(lib) != 0) return fail("ClrPortBit control " + std::to_string(bit));
    }
    if (lib.PortIn(Data) != 0x0F) return fail("control bit calls changed the data register");
    std::printf("PASS library %s\n", name.c_str());
    return 0;
}

int libraryRefuses(Library& lib, int16_t address, const std::string& text) {
    if (lib.ZephPortStatus(address) != 2) return fail("the port was not refused");
    const std::string problem = lib.ZephPortProblem(address);
    if (problem.find(text) == std::string::npos) return fail("reason \"" + problem + "\" lacks \"" + text + "\"");
    std::printf("PASS unavailable: %s\n", problem.c_str());
    return 0;
}

int findsTheRealPort() {
    InitPortAccess();
    if (!PortIoReady()) return fail("lptwatch found no port: " + PortAccessProblem());
    std::string found;
    for (int n = 1; n <= 3; ++n)
        if (uint16_t base = FindPortBase(n)) found += portAddressText(base) + " ";
    if (found != "378h ") return fail("lptwatch found " + found);
    if (PortBackendName(0x378) != "ppdev") return fail("lptwatch watches through " + PortBackendName(0x378));
    std::printf("PASS find: %s\n", found.c_str());
    return 0;
}

void writeAck(const std::string& path, int value) {
    const std::string temp = path + ".new";
    std::ofstream(temp) << value << "\n";
    std::rename(temp.c_str(), path.c_str());
}

int readAck(const std::string& path) {
    std::ifstream in(path);
    int value = -1;
    in >> value;
    return in ? value : -1;
}

int writes(Library& lib, const std::string& ack, int count) {
    // The hot wire on (pin 16) and pin 1 high: the watcher must keep both.
    lib.PortOut(Control, 0x00);
    lib.SetPortBit(Control, 2);
    if (lib.ZephPortStatus(Data) != 0) return fail(std::string("writer has no port: ") + lib.ZephPortProblem(Data));
    const uint8_t control = controlLines(lib);
    writeAck(ack + ".held", 1);
    for (int k = 1; k <= count; ++k) {
        lib.PortOut(Data, uint8_t(k));
        const timespec start = startOfWait();
        while (readAck(ack) != k) {
            if (controlLines(lib) != control) return fail("control lines changed while the watcher ran");
            if (!withinLimit(start)) return fail("the watcher never saw " + std::to_string(k));
            ::usleep(1000);
        }
    }
    if (controlLines(lib) != control || lib.PortIn(Data) != count) return fail("the port changed under the writer");
    // Held until the other checks are done with the held port.
    for (const timespec start = startOfWait(); readAck(ack + ".release") != 1;) {
        if (!withinLimit(start)) return fail("never told to let the port go");
        ::usleep(1000);
    }
    std::printf("PASS writer: %d bytes seen, control %X kept\n", count, control);
    return 0;
}

int watches(const std::string& ack, int count) {
    InitPortAccess();
    if (!PortIoReady()) return fail("watcher has no port: " + PortAccessProblem());
    // Sampling the free port as lptwatch does, claiming it for each read,
    // must not keep the writer from taking it.
    timespec start = startOfWait();
    while (readAck(ack + ".held") != 1) {
        ReadPortByte(0x378);
        ReadPortByte(0x37A);
        if (!withinLimit(start)) return fail("the writer never held the port");
        ::usleep(200);
    }
    const std::string holder = PortHeldBy(0x378);
    if (holder.find("porttest (process ") != 0) return fail("held by \"" + holder + "\"");
    int next = 1;
    start = startOfWait();
    while (next <= count) {
        // As the operator clicking pins in lptwatch: these must do nothing.
        WritePortByte(0x37A, 0x0B);
        WritePortByte(0x378, 0xEE);
        if (ReadPortByte(0x378) == next) writeAck(ack, next++);
        if (!withinLimit(start)) return fail("never saw " + std::to_string(next));
        ::usleep(500);
    }
    std::printf("PASS watcher: saw %d bytes of %s\n", count, holder.c_str());
    return 0;
}

int usesAFreePort(int control) {
    InitPortAccess();
    if (!PortIoReady()) return fail("watcher has no port: " + PortAccessProblem());
    if (!PortHeldBy(0x378).empty()) return fail("still held by " + PortHeldBy(0x378));
    // Claiming the port makes the kernel put back the watcher's own saved
    // control register; the lines must still be as the holder left them.
    if ((ReadPortByte(0x37A) & 0x0F) != control)
        return fail("control " + std::to_string(ReadPortByte(0x37A) & 0x0F) + " after the first claim");
    WritePortByte(0x378, 0x42);
    if (ReadPortByte(0x378) != 0x42) return fail("data write on a free port did not arrive");
    std::printf("PASS free: control %X kept, data written\n", control);
    return 0;
}

// Holds the record locked as a program of a user who may not drive the
// port could, if the record let it read the file.
int locksTheRecord(const std::string& ack) {
    const std::string path = portMirrorPath(0x378, MirrorOf::RealPort);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    writeAck(ack + ".locked", locked ? 1 : 2);
    std::printf("PASS stranger: %s\n", locked ? "holds the record locked" : "cannot lock the record");
    for (const timespec start = startOfWait(); readAck(ack + ".release") != 1;) {
        if (!withinLimit(start)) break;
        ::usleep(10000);
    }
    return 0;
}

// The record's layout as the programs write it.
struct ForgedRecord {
    uint8_t known;
    uint8_t regs[3];
    int32_t holderPid;
    char holderName[24];
    uint64_t holderStart;
    uint8_t claimEnded;
};

int forgesTheRecord() {
    const std::string path = portMirrorPath(0x378, MirrorOf::RealPort);
    ForgedRecord forged{};
    forged.known = 0x07;
    forged.regs[0] = 0xFF;
    forged.regs[1] = 0xD8;
    forged.regs[2] = 0x0D;
    forged.holderPid = 1;
    std::strcpy(forged.holderName, "init");
    forged.holderStart = processStartTime(1);
    forged.claimEnded = 1;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot make " + path);
    char record[48] = {};
    std::memcpy(record, &forged, sizeof forged);
    const bool written = ::write(fd, record, sizeof record) == ssize_t(sizeof record);
    ::close(fd);
    if (!written) return fail("cannot write " + path);
    std::printf("PASS forge: %s names init with data FF, control 0D\n", path.c_str());
    return 0;
}

int marks(int step) {
    constexpr uint16_t unused = 0x37F;
    if (::ioperm(unused, 1, 1) != 0) return fail("no access to 37Fh for the step mark");
    ::outb(uint8_t(step), unused);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "mark" && argc == 3) return marks(std::atoi(argv[2]));
    if (mode == "find") return findsTheRealPort();
    if (mode == "stranger" && argc == 3) return locksTheRecord(argv[2]);
    if (mode == "forge") return forgesTheRecord();
    if (mode == "free" && argc == 3) return usesAFreePort(int(std::strtol(argv[2], nullptr, 16)));
    if (mode == "watcher" && argc == 4) return watches(argv[2], std::atoi(argv[3]));
    Library lib = loadLibrary(argv[0]);
    if (!lib.ok) return fail(std::string("cannot load libzeph.so: ") + (::dlerror() ? ::dlerror() : ""));
    if (mode == "library" && argc == 3) return libraryReadsBack(lib, argv[2]);
    if (mode == "unavailable" && argc == 4)
        return libraryRefuses(lib, int16_t(std::strtol(argv[2], nullptr, 16)), argv[3]);
    if (mode == "writer" && argc == 4) return writes(lib, argv[2], std::atoi(argv[3]));
    return fail("usage: porttest library NAME | unavailable AT TEXT | find | writer ACK N | watcher ACK N | free CONTROL | stranger ACK | forge | mark N");
}
