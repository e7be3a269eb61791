#pragma once
#include <array>
#include <cstdint>

// The three standard parallel port bases, each with its data, status and
// control registers at base, base+1 and base+2. Header-only, so the program
// (which reaches the port through the port-I/O library alone) and the port
// backends share one list without the program linking the backends.
namespace portbases {

// In the order Machine Setup offers them; a setup starts at the first.
inline constexpr std::array<uint16_t, 3> standard = {0x378, 0x278, 0x3BC};
inline constexpr uint16_t usual = standard[0];

// The PC numbers its ports with the one on a monochrome display card first,
// where one exists, then the others in the order above.
inline constexpr uint16_t monochromeCard = 0x3BC;

constexpr std::array<uint16_t, 3> searchOrder() {
    std::array<uint16_t, 3> order{monochromeCard};
    std::size_t next = 1;
    for (uint16_t base : standard)
        if (base != monochromeCard) order[next++] = base;
    return order;
}
inline constexpr std::array<uint16_t, 3> inSearchOrder = searchOrder();

// The standard base whose registers hold this address, or 0.
constexpr uint16_t baseOfRegister(uint16_t address) {
    for (uint16_t base : standard)
        if (address >= base && address <= base + 2) return base;
    return 0;
}

}  // namespace portbases
