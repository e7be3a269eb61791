#include "platform/portbackend/portbackend.h"
#include <cstdio>

const std::array<uint16_t, 3>& standardBases() {
    static constexpr std::array<uint16_t, 3> bases = {0x378, 0x278, 0x3BC};
    return bases;
}

const std::array<uint16_t, 3>& standardBasesInSearchOrder() {
    static constexpr std::array<uint16_t, 3> bases = {0x3BC, 0x378, 0x278};
    return bases;
}

bool isStandardBase(uint16_t base) {
    for (uint16_t b : standardBases())
        if (b == base) return true;
    return false;
}

uint16_t baseOfRegister(uint16_t address) {
    for (uint16_t b : standardBases())
        if (address >= b && address <= b + 2) return b;
    return 0;
}

std::string portAddressText(uint16_t base) {
    char text[16];
    std::snprintf(text, sizeof text, "%Xh", base);
    return text;
}

bool looksLikePort(PortBackend& port) {
    return port.read(0) != 0xFF || port.read(1) != 0xFF || port.read(2) != 0xFF;
}
