#pragma once
#include <array>
#include <cstdint>

// The three standard parallel port bases, each with its data, status and
// control registers at base, base+1 and base+2. Header-only, so the program
// (which reaches the port through the port-I/O library alone) and the port
// backends share one list without the program linking the backends.
namespace portbases {

inline constexpr std::array<uint16_t, 3> standard = {0x378, 0x278, 0x3BC};

// The order the PC numbers its ports: the port on a monochrome display card
// (0x3BC) first, where one exists.
inline constexpr std::array<uint16_t, 3> inSearchOrder = {0x3BC, 0x378, 0x278};

// The standard base whose registers hold this address, or 0.
constexpr uint16_t baseOfRegister(uint16_t address) {
    for (uint16_t base : standard)
        if (address >= base && address <= base + 2) return base;
    return 0;
}

}  // namespace portbases
