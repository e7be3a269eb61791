#include "platform/portbackend/portbackend.h"

namespace {
constexpr uint16_t standardBases[] = {0x378, 0x278, 0x3BC};
}

bool isStandardBase(uint16_t base) {
    for (uint16_t b : standardBases)
        if (b == base) return true;
    return false;
}

uint16_t baseOfRegister(uint16_t address) {
    for (uint16_t b : standardBases)
        if (address >= b && address <= b + 2) return b;
    return 0;
}
