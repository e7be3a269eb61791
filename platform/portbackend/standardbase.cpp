/*
 * Wraps the shared list of standard parallel port bases for the backends: membership, the base
 * that owns a register, the list as readable text, and a check that a backend answers with
 * anything but all-FFh registers.
 */
#include "platform/portbackend/portbackend.h"
#include "platform/portbases.h"
#include <cstdio>

const std::array<uint16_t, 3>& standardBases() { return portbases::standard; }

const std::array<uint16_t, 3>& standardBasesInSearchOrder() { return portbases::inSearchOrder; }

bool isStandardBase(uint16_t base) {
    for (uint16_t b : standardBases())
        if (b == base) return true;
    return false;
}

uint16_t baseOfRegister(uint16_t address) { return portbases::baseOfRegister(address); }

std::string standardBasesText(const char* lastJoin) {
    std::string text;
    const auto& bases = standardBases();
    for (std::size_t i = 0; i < bases.size(); ++i) {
        // With lastJoin "or" the text is "378h, 278h or 3BCh": a comma before the middle base, the
        // join word before the last.
        if (i > 0) text += i + 1 == bases.size() ? std::string(" ") + lastJoin + " " : std::string(", ");
        text += portAddressText(bases[i]);
    }
    return text;
}

std::string portAddressText(uint16_t base) {
    char text[16];
    std::snprintf(text, sizeof text, "%Xh", base);
    return text;
}

bool looksLikePort(PortBackend& port) {
    return port.read(0) != 0xFF || port.read(1) != 0xFF || port.read(2) != 0xFF;
}
