#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One look at the three registers of a port. A register whose value nobody
// could see (another program holds the port and its writes are not in a
// mirror we can trust, or nobody read the input lines) is unknown, never 0.
struct PortSnapshot {
    uint8_t regs[3] = {};
    uint8_t known = 0;   // bit k set: register k's value is known
    // False when the port could not be looked at this time (another program
    // of ours was claiming it): nothing is said of the registers, and a
    // watcher keeps what it showed.
    bool seen = true;
    bool isKnown(unsigned offset) const { return offset <= 2 && (known >> offset & 1); }
};

// Who holds a real port while a watcher looks at it, as far as the watcher
// can tell.
struct PortHolder {
    enum class Kind {
        None,           // the port is free, or the watcher reaches it itself
        Mirrored,       // one of our programs, alive, whose writes the mirror shows
        Unseen,         // a program whose writes cannot be seen (name if found)
        KernelDriver,   // a driver of the kernel, such as the printer driver lp
    };
    Kind kind = Kind::None;
    std::string name;   // "wirebench", "lp"; empty when unknown
    int pid = 0;        // 0 when unknown or a kernel driver
    bool held() const { return kind != Kind::None; }
};
// The holder in words: "wirebench (process 812)", "the kernel driver lp",
// "another program"; empty when the port is free.
std::string portHolderText(const PortHolder& holder);
// The holder as the held line names it ("wirebench", "driver lp", "another
// program"); portHolderText builds the long form from it.
std::string portHolderShortName(const PortHolder& holder);

// Access to the three registers of one parallel port (data at base, status
// at base + 1, control at base + 2). Shared by the port-I/O library and by
// lptwatch; no Qt, so the library stays small.
class PortBackend {
public:
    virtual ~PortBackend() = default;
    virtual std::string name() const = 0;          // "virtual", "ppdev", "direct"
    virtual uint16_t base() const = 0;
    // offset 0..2 from the base address
    virtual uint8_t read(unsigned offset) = 0;
    virtual void write(unsigned offset, uint8_t value) = 0;
    // All three registers at one moment; a watcher of a free real port
    // claims it once for the three.
    virtual PortSnapshot snapshot() {
        PortSnapshot s;
        for (unsigned k = 0; k < 3; ++k) s.regs[k] = read(k);
        s.known = 0x07;
        return s;
    }
    // The program that holds this real port while this backend only watches
    // it (then writes are ignored and reads show what that program wrote);
    // Kind::None while this backend reaches the port itself.
    virtual PortHolder holder() { return {}; }
    // Why the last look could not be made, or the port's record could not
    // be used for it, with the remedy; empty when nothing stood in the way.
    virtual std::string lookProblem() { return {}; }
};

// Who opens a real port. The holder (the port-I/O library, for wirebench)
// claims it for the whole run and mirrors every write; a watcher (lptwatch)
// claims it only for the moment of one register access while it is free,
// and shows the mirror, without writing, while a holder has it.
enum class PortRole { Holder, Watcher };

// The three standard base addresses (listed in platform/portbases.h).
const std::array<uint16_t, 3>& standardBases();
// The same bases in the order the PC numbers its ports.
const std::array<uint16_t, 3>& standardBasesInSearchOrder();
// True for the three standard base addresses.
bool isStandardBase(uint16_t base);
// The standard base whose registers hold this address (base..base+2), or 0.
uint16_t baseOfRegister(uint16_t address);

// True when the port's registers read as something other than all ones,
// the value an empty I/O address (a floating bus) reads. Only reads: a probe
// write would put a pulse on the step lines of a connected machine.
bool looksLikePort(PortBackend& port);

// The backend of a base address in one role (the holder's, for the port-I/O
// library; a watcher's, for lptwatch), from the choice in the
// configuration (environment ZEPH_BACKEND, else the file zeph.conf beside the
// library or program: "backend=auto|virtual|ppdev|direct"). "auto" takes the
// real port when the kernel lists parallel ports (ppdev), direct I/O when it
// lists none but a port answers there, and the virtual port only when no
// real port exists at all. Kept once opened; null when no port may be used,
// and then tried again at the next call, so a port freed or permitted later
// is found without a restart. A machine with a real port is never quietly
// simulated.
PortBackend* portBackendFor(uint16_t base, PortRole role = PortRole::Holder);
// Why the last portBackendFor(base, role) found no port, with the remedy, as
// one or two sentences; empty after a success.
std::string portUnavailableReason(uint16_t base, PortRole role = PortRole::Holder);
// Closes the backends a role opened and forgets their reasons, so the next
// portBackendFor opens afresh from the configuration as it is then.
void forgetPortBackends(PortRole role);
// A base address as the setup window writes it: "378h", "3BCh".
std::string portAddressText(uint16_t base);
// The standard bases as Machine Setup offers them, the last joined by
// lastJoin: "378h, 278h or 3BCh".
std::string standardBasesText(const char* lastJoin);

// The configured choice, lower case: ZEPH_BACKEND, else the backend= line of
// zeph.conf beside the program (then beside the library), else "auto". A
// zeph.conf that cannot be read as written gives the choice "" and its
// problem, naming the file and line, in *problem.
std::string configuredBackendChoice(std::string* problem = nullptr);
// The backend= value of a zeph.conf's bytes ("auto" when it has none). UTF-8
// (a mark skipped) or UTF-16 by its mark, ending at a Ctrl-Z; a line with
// another key, a choice that is no backend, or a second backend= line gives
// "" and the problem ("line 2 ...") in *problem, and so does a file with
// NULs and no mark, naming its encoding or the stray NUL's place.
std::string backendChoiceFromConf(const std::string& bytes, std::string* problem = nullptr);
// Opens a fresh backend for one choice ("auto", "virtual", "ppdev",
// "direct"); null when it cannot be opened or the word is unknown, with the
// reason and remedy in *why when given.
std::unique_ptr<PortBackend> openPortBackend(uint16_t base, const std::string& choice,
                                             PortRole role = PortRole::Holder,
                                             std::string* why = nullptr);

// openPortBackend with the configured choice; a zeph.conf that cannot be
// read as written opens nothing and gives its problem as the reason.
std::unique_ptr<PortBackend> openConfiguredBackend(uint16_t base, PortRole role, std::string* why);

// The virtual port: three registers in a small shared-memory file named
// after the base address, so every process sees the same port. `why` gets
// the reason when the file cannot be made. A holder is named in the port's
// mirror while it has the port open, so a watcher finds the port in use.
std::unique_ptr<PortBackend> openVirtualPort(uint16_t base, std::string* why = nullptr,
                                             PortRole role = PortRole::Watcher);
// Device side of the virtual port: sets the status register (input lines)
// as the cutter's wiring would.
void setVirtualStatus(uint16_t base, uint8_t value);
// Path of the shared-memory file of a virtual port (tests remove it), in
// ZEPH_VIRTUAL_DIR, else XDG_RUNTIME_DIR, else /dev/shm.
std::string virtualPortPath(uint16_t base);

// Called after every register write to a virtual port made in this process
// (not by other processes, and not by a copy of this code inside the loaded
// port-I/O library); null removes it. For tests and benchmarks that need
// each write in order.
using VirtualWriteObserver = void (*)(uint16_t base, unsigned offset, uint8_t value, void* context);
void setVirtualWriteObserver(VirtualWriteObserver observer, void* context);

// Real ports; null when that kind of access is not available here, with the
// reason and remedy in *why. A holder does not get a ppdev port another
// program holds (claiming it would wait); a watcher gets a view of it.
std::unique_ptr<PortBackend> openPpdevPort(uint16_t base, PortRole role = PortRole::Holder,
                                           std::string* why = nullptr);
// Why a port held by this holder cannot be had, with what the operator can
// do about it (portName: "parport0").
std::string portHeldReason(const PortHolder& holder, const std::string& portName);
// What to do when the kernel lists ports, but none at the chosen address:
// choose one Machine Setup offers, or set the card to such an address.
std::string otherPortRemedy(const std::vector<uint16_t>& listed);
// True when the kernel's parallel-port driver lists a port at this base.
bool kernelListsPort(uint16_t base);
// The bases the kernel lists, in its order; empty without parallel ports.
std::vector<uint16_t> kernelPortBases();
// Direct I/O. A holder is named in the real port's mirror and refused while
// another live program of ours holds the port; a watcher only looks.
std::unique_ptr<PortBackend> openDirectPort(uint16_t base, std::string* why = nullptr,
                                            PortRole role = PortRole::Watcher);
// Why ioperm refused direct I/O with this errno, with the remedy for that
// reason, for root or another user (a locked-down kernel is read from
// /sys/kernel/security/lockdown).
std::string directAccessRefused(bool root, int error);

// The root the machine's /sys is read from: "" for the real one; tests
// point it at a tree of their own.
void setSystemRoot(const std::string& root);
std::string systemRoot();
// A parallel port the machine reports whether or not the kernel drives it
// ("ACPI device PNP0400", "PnP device PNP0400", "PCI card 0000:05:00.0"):
// from /sys/bus/acpi/devices/*/hid, /sys/bus/pnp/devices/*/id and PCI
// class 0701xx in /sys/bus/pci/devices/*/class; empty when none.
std::string machineParallelPort();
// Why a port the machine has but the kernel does not drive cannot be had,
// with the remedy.
std::string undrivenPortReason(const std::string& device);

// The mirror of a port: the last values our programs wrote to its data and
// control registers or found there at a claim (and the status the holder
// last read), with the process that holds the port, in a shared-memory file
// "wirebench-mirror-378". A real port's mirror is one file for every user
// of the machine (in /dev/shm, read and written by root and group lp alone,
// who may drive the port), so two programs never see two views of one real
// port; a virtual port's lies beside that port's file, and names the
// program that drives it, so a watcher finds the port in use and a second
// program is refused it.
enum class MirrorOf { RealPort, VirtualPort };
struct PortMirrorState {
    uint8_t known = 0;          // bit k: register k written or seen at a claim (status: read) by a program of ours
    uint8_t regs[3] = {};
    int holderPid = 0;          // 0 when no live process holds the port now
    std::string holderName;
};
std::string portMirrorPath(uint16_t base, MirrorOf of);
PortMirrorState readPortMirror(uint16_t base, MirrorOf of);
// The folder of the real ports' mirrors; tests point it at a folder of
// their own (empty restores /dev/shm).
void setRealPortMirrorFolder(const std::string& folder);
