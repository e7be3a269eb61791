#pragma once
#include <cstdint>
#include <memory>
#include <string>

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
};

// True for the three standard base addresses 0x378, 0x278, 0x3BC.
bool isStandardBase(uint16_t base);
// The standard base whose registers hold this address (base..base+2), or 0.
uint16_t baseOfRegister(uint16_t address);

// The backend for a base address, chosen once per base and kept: the choice
// in the configuration (environment ZEPH_BACKEND, else the file zeph.conf
// beside the library or program: "backend=auto|virtual|ppdev|direct"), where
// "auto" takes a real port when one answers at that address and the virtual
// port otherwise. Null when no port may be used: for an address that is no
// standard base; when the operator's explicit choice (ppdev, direct, or an
// unknown word) cannot be opened; with "auto" when the kernel lists a real
// port there that cannot be opened (busy, or not permitted) or the virtual
// port's file cannot be made. A machine set up for a real port is never
// quietly simulated.
PortBackend* portBackendFor(uint16_t base);

// The configured choice, lower case: ZEPH_BACKEND, else the backend= line of
// zeph.conf beside the program (then beside the library), else "auto".
std::string configuredBackendChoice();
// The backend= value of a zeph.conf text ("auto" when it has none).
std::string backendChoiceFromConf(const std::string& text);
// Opens a fresh backend for one choice ("auto", "virtual", "ppdev",
// "direct"); null when it cannot be opened or the word is unknown.
std::unique_ptr<PortBackend> openPortBackend(uint16_t base, const std::string& choice);

// The virtual port: three registers in a small shared-memory file named
// after the base address, so every process sees the same port.
std::unique_ptr<PortBackend> openVirtualPort(uint16_t base);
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

// Real ports; null when that kind of access is not available here. A ppdev
// port another program holds is not available (claiming it would wait).
std::unique_ptr<PortBackend> openPpdevPort(uint16_t base);
// True when the kernel's parallel-port driver lists a port at this base.
bool kernelListsPort(uint16_t base);
std::unique_ptr<PortBackend> openDirectPort(uint16_t base);
