// The port-I/O library: the functions programs bind by name at run time.
// Port addresses are 16-bit, values bytes. An address that is no register of
// a standard parallel port is never written: writes to it are ignored and
// reads give 0 (callers guard against an unset port before calling).
#include "platform/portbackend/portbackend.h"
#include "platform/zeph/portstatus.h"
#include <map>
#include <mutex>
#include <string>

#define ZEPH_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr unsigned controlOffset = 2;
// Control bits 5-7 are the data-direction switch and unused lines; many
// ports read them back as 1. A read-modify-write must not copy such a bit
// back, or setting the hot-wire bit could turn the step lines into inputs.
constexpr uint8_t controlKeptBits = 0x1F;

struct Register {
    PortBackend* port = nullptr;
    unsigned offset = 0;
};

Register registerAt(int16_t address) {
    const auto a = static_cast<uint16_t>(address);
    const uint16_t base = baseOfRegister(a);
    if (base == 0) return {};
    return {portBackendFor(base), static_cast<unsigned>(a - base)};
}

uint8_t readRegister(int16_t address) {
    const Register r = registerAt(address);
    return r.port ? r.port->read(r.offset) : 0;
}

void writeRegister(int16_t address, uint8_t value) {
    const Register r = registerAt(address);
    if (r.port) r.port->write(r.offset, value);
}

// Changes one register through a function of its present value, the rest
// of the register kept.
template <typename Change>
void modifyRegister(int16_t address, Change change) {
    const Register r = registerAt(address);
    if (!r.port) return;
    uint8_t now = r.port->read(r.offset);
    if (r.offset == controlOffset) now &= controlKeptBits;
    r.port->write(r.offset, static_cast<uint8_t>(change(now)));
}

int16_t addressPlus(int16_t address, int n) { return static_cast<int16_t>(address + n); }

}  // namespace

ZEPH_EXPORT void PortOut(int16_t port, uint8_t value) { writeRegister(port, value); }

ZEPH_EXPORT void ClrPortBit(int16_t port, uint8_t bit) {
    if (bit > 7) return;
    modifyRegister(port, [bit](uint8_t v) { return v & ~(1u << bit); });
}

ZEPH_EXPORT void SetPortBit(int16_t port, uint8_t bit) {
    if (bit > 7) return;
    modifyRegister(port, [bit](uint8_t v) { return v | (1u << bit); });
}

ZEPH_EXPORT void NotPortBit(int16_t port, uint8_t bit) {
    if (bit > 7) return;
    modifyRegister(port, [bit](uint8_t v) { return v ^ (1u << bit); });
}

ZEPH_EXPORT int16_t GetPortBit(int16_t port, uint8_t bit) {
    if (bit > 7) return 0;
    return (readRegister(port) >> bit) & 1;
}

ZEPH_EXPORT uint8_t PortIn(int16_t port) { return readRegister(port); }

// Wider transfers go byte by byte to consecutive addresses, low byte first,
// as the processor's word and double-word port instructions address them.
ZEPH_EXPORT void PortWordOut(int16_t port, uint16_t value) {
    for (int i = 0; i < 2; ++i) writeRegister(addressPlus(port, i), static_cast<uint8_t>(value >> (8 * i)));
}

ZEPH_EXPORT void PortDWordOut(int16_t port, uint32_t value) {
    for (int i = 0; i < 4; ++i) writeRegister(addressPlus(port, i), static_cast<uint8_t>(value >> (8 * i)));
}

ZEPH_EXPORT uint16_t PortWordIn(int16_t port) {
    return static_cast<uint16_t>(readRegister(port) | readRegister(addressPlus(port, 1)) << 8);
}

ZEPH_EXPORT uint32_t PortDWordIn(int16_t port) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(readRegister(addressPlus(port, i))) << (8 * i);
    return value;
}

// Shifts the register one place; the bit value given enters at the end the
// shift leaves empty (bit 7 for a right shift, bit 0 for a left shift).
ZEPH_EXPORT void RightPortShift(int16_t port, uint8_t value) {
    modifyRegister(port, [value](uint8_t v) { return (v >> 1) | (value ? 0x80 : 0); });
}

ZEPH_EXPORT void LeftPortShift(int16_t port, uint8_t value) {
    modifyRegister(port, [value](uint8_t v) { return (v << 1) | (value ? 1 : 0); });
}

// Linux needs no driver of this library's own: ppdev is the kernel's, the
// direct access needs root alone and the virtual port none at all.
ZEPH_EXPORT int16_t IsDriverInstalled() { return 1; }

// 0 when the address is a register this library reaches, 1 when it is no
// register of a standard parallel port, 2 when the port's configured
// backend cannot be opened (so a caller can report it instead of cutting
// into nothing).
ZEPH_EXPORT int ZephPortStatus(int16_t address) {
    const uint16_t base = baseOfRegister(static_cast<uint16_t>(address));
    if (base == 0) return zephstatus::NotAPortRegister;
    return portBackendFor(base) ? zephstatus::Reachable : zephstatus::Unavailable;
}

// Which backend serves the port of this address, for the about windows:
// "virtual", "ppdev", "direct"; the configured choice followed by
// " (not available)" when it cannot be opened; "" for no port address.
// The text stays valid until the next call for the same port.
ZEPH_EXPORT const char* ZephBackendName(int16_t base) {
    const uint16_t b = baseOfRegister(static_cast<uint16_t>(base));
    if (b == 0) return "";
    static std::mutex lock;
    static std::map<uint16_t, std::string> names;
    std::lock_guard<std::mutex> guard(lock);
    PortBackend* port = portBackendFor(b);
    std::string& name = names[b];
    const std::string choice = configuredBackendChoice();
    name = port ? port->name() : (choice.empty() ? "zeph.conf" : choice) + " (not available)";
    return name.c_str();
}

// Why the last attempt to open the port of this address failed, with the
// remedy ("" after a success): for the error message of a caller that was
// just told by ZephPortStatus. Valid until the next call.
ZEPH_EXPORT const char* ZephPortProblem(int16_t address) {
    const uint16_t b = baseOfRegister(static_cast<uint16_t>(address));
    if (b == 0) return "";
    static std::mutex lock;
    static std::map<uint16_t, std::string> problems;
    std::lock_guard<std::mutex> guard(lock);
    std::string& problem = problems[b];
    problem = portUnavailableReason(b);
    return problem.c_str();
}
