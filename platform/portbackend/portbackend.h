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
// port otherwise. Never null for a standard base.
PortBackend* portBackendFor(uint16_t base);

// The virtual port: three registers in a small shared-memory file named
// after the base address, so every process sees the same port.
std::unique_ptr<PortBackend> openVirtualPort(uint16_t base);
// Device side of the virtual port: sets the status register (input lines)
// as the cutter's wiring would.
void setVirtualStatus(uint16_t base, uint8_t value);
// Path of the shared-memory file of a virtual port (tests remove it).
std::string virtualPortPath(uint16_t base);

// Real ports; null when that kind of access is not available here.
std::unique_ptr<PortBackend> openPpdevPort(uint16_t base);
std::unique_ptr<PortBackend> openDirectPort(uint16_t base);
