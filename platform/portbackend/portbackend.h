#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    // The program that holds this real port while this backend only watches
    // it (then writes are ignored and reads show what that program wrote);
    // empty while this backend reaches the port itself.
    virtual std::string heldBy() { return {}; }
};

// Who opens a real port. The holder (the port-I/O library, for wirebench)
// claims it for the whole run and mirrors every write; a watcher (lptwatch)
// claims it only for the moment of one register access while it is free,
// and shows the mirror, without writing, while a holder has it.
enum class PortRole { Holder, Watcher };

// The three standard base addresses: 0x378, 0x278, 0x3BC.
const std::array<uint16_t, 3>& standardBases();
// The same bases in the order the PC numbers its ports: the port on a
// monochrome display card (0x3BC) first, where one exists.
const std::array<uint16_t, 3>& standardBasesInSearchOrder();
// True for the three standard base addresses.
bool isStandardBase(uint16_t base);
// The standard base whose registers hold this address (base..base+2), or 0.
uint16_t baseOfRegister(uint16_t address);

// True when the port's registers read as something other than all ones,
// the value an empty I/O address (a floating bus) reads. Only reads: a probe
// write would put a pulse on the step lines of a connected machine.
bool looksLikePort(PortBackend& port);

// The holder's backend for a base address, from the choice in the
// configuration (environment ZEPH_BACKEND, else the file zeph.conf beside the
// library or program: "backend=auto|virtual|ppdev|direct"). "auto" takes the
// real port when the kernel lists parallel ports (ppdev), direct I/O when it
// lists none but a port answers there, and the virtual port only when no
// real port exists at all. Kept once opened; null when no port may be used,
// and then tried again at the next call, so a port freed or permitted later
// is found without a restart. A machine with a real port is never quietly
// simulated.
PortBackend* portBackendFor(uint16_t base);
// Why the last portBackendFor(base) found no port, with the remedy, as one
// or two sentences; empty after a success.
std::string portUnavailableReason(uint16_t base);
// A base address as the setup window writes it: "378h", "3BCh".
std::string portAddressText(uint16_t base);

// The configured choice, lower case: ZEPH_BACKEND, else the backend= line of
// zeph.conf beside the program (then beside the library), else "auto".
std::string configuredBackendChoice();
// The backend= value of a zeph.conf text ("auto" when it has none).
std::string backendChoiceFromConf(const std::string& text);
// Opens a fresh backend for one choice ("auto", "virtual", "ppdev",
// "direct"); null when it cannot be opened or the word is unknown, with the
// reason and remedy in *why when given.
std::unique_ptr<PortBackend> openPortBackend(uint16_t base, const std::string& choice,
                                             PortRole role = PortRole::Holder,
                                             std::string* why = nullptr);

// The virtual port: three registers in a small shared-memory file named
// after the base address, so every process sees the same port. `why` gets
// the reason when the file cannot be made.
std::unique_ptr<PortBackend> openVirtualPort(uint16_t base, std::string* why = nullptr);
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
// True when the kernel's parallel-port driver lists a port at this base.
bool kernelListsPort(uint16_t base);
// The bases the kernel lists, in its order; empty without parallel ports.
std::vector<uint16_t> kernelPortBases();
std::unique_ptr<PortBackend> openDirectPort(uint16_t base, std::string* why = nullptr);

// The mirror of a real port: the last values our programs wrote to its data
// and control registers (and the status the holder last read), with the
// process that holds the port, in a shared-memory file beside the virtual
// ports ("wirebench-mirror-378"), readable by all, written only by its owner.
struct PortMirrorState {
    bool known = false;         // some program of ours wrote the port
    uint8_t regs[3] = {};
    int holderPid = 0;          // 0 when nobody holds the port now
    std::string holderName;
};
std::string portMirrorPath(uint16_t base);
PortMirrorState readPortMirror(uint16_t base);
