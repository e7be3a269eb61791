#include "lptwatch/portaccess.h"
#include "platform/portbackend/portbackend.h"
#include "platform/portbases.h"
#include <algorithm>
#include <array>
#include <exception>
#include <map>

namespace {

// The ports themselves, and why one could not be opened, are kept by the
// port backends (portBackendFor in the watcher's role); here only which
// addresses the window was granted and which backend each base resolved to,
// so a test's resolver is asked once per base as the default is.
struct PortAccessState {
    std::array<uint8_t, 65536> grantedPorts{};   // 1 = access was asked for
    std::map<uint16_t, PortBackend*> backends;    // by base, once reached
    PortBackendResolver resolver;
    bool ready = false;
};

PortAccessState& state() {
    static PortAccessState s;
    return s;
}

PortBackend* resolve(uint16_t base) {
    PortAccessState& s = state();
    const auto known = s.backends.find(base);
    if (known != s.backends.end() && known->second)
        return known->second;
    PortBackend* backend = nullptr;
    try {
        backend = s.resolver ? s.resolver(base) : portBackendFor(base, PortRole::Watcher);
    } catch (const std::exception&) {
        // A backend that cannot be opened is the same as no access: the
        // address then reads as a floating bus.
        backend = nullptr;
    }
    if (backend)
        s.backends[base] = backend;
    return backend;
}

// The backend and register offset that hold an address, or null.
PortBackend* backendOf(uint16_t port, unsigned* offset) {
    const uint16_t base = baseOfRegister(port);
    if (base == 0)
        return nullptr;
    *offset = port - base;
    return resolve(base);
}

} // namespace

void InitPortAccess() {
    PortAccessState& s = state();
    s.ready = false;
    for (uint16_t base : standardBases())
        if (resolve(base))
            s.ready = true;
    if (s.ready)
        s.grantedPorts.fill(0);
}

bool PortIoReady() { return state().ready; }

std::string PortAccessProblem() {
    uint16_t chosen = standardBases()[0];
    for (uint16_t base : standardBases())
        if (kernelListsPort(base)) {
            chosen = base;
            break;
        }
    return portUnavailableReason(chosen, PortRole::Watcher);
}

void GrantPortAccess(uint16_t port) {
    unsigned offset = 0;
    backendOf(port, &offset);
    state().grantedPorts[port] = 1;
}

void EnsurePortAccess(uint16_t port) {
    if (state().ready && state().grantedPorts[port] == 0)
        GrantPortAccess(port);
}

bool IsPortGranted(uint16_t port) { return state().grantedPorts[port] != 0; }

void WritePortByte(uint16_t port, uint8_t value) {
    EnsurePortAccess(port);
    PortOut(port, value);
}

uint8_t ReadPortByte(uint16_t port) {
    EnsurePortAccess(port);
    return PortIn(port);
}

uint8_t PortIn(uint16_t port) {
    unsigned offset = 0;
    PortBackend* backend = backendOf(port, &offset);
    return backend ? backend->read(offset) : 0xFF;
}

void PortOut(uint16_t port, uint8_t value) {
    unsigned offset = 0;
    if (PortBackend* backend = backendOf(port, &offset))
        backend->write(offset, value);
}

PortSnapshot SamplePort(uint16_t base) {
    PortBackend* backend = isStandardBase(base) ? resolve(base) : nullptr;
    if (backend)
        return backend->snapshot();
    // No port: every address reads as a floating bus.
    PortSnapshot bus;
    bus.regs[0] = bus.regs[1] = bus.regs[2] = 0xFF;
    bus.known = 0x07;
    return bus;
}

bool PortAnswers(uint16_t base) {
    EnsurePortAccess(base);
    PortBackend* backend = isStandardBase(base) ? resolve(base) : nullptr;
    if (!backend)
        return false;
    if (backend->name() != "direct")
        return true;
    return looksLikePort(*backend);
}

std::vector<uint16_t> PortSearchOrder() {
    const auto& order = standardBasesInSearchOrder();
    std::vector<uint16_t> bases(order.begin(), order.end());
    // Simulated ports all answer, so the PC's order would show 3BC, where
    // no program writes: the one a program has open comes first, else 378,
    // where wirebench's setup starts.
    bool simulated = false;
    for (uint16_t base : bases)
        if (PortBackendName(base) == "virtual")
            simulated = true;
    if (!simulated)
        return bases;
    uint16_t first = portbases::usual;
    for (uint16_t base : bases)
        if (PortBackendName(base) == "virtual" && readPortMirror(base, MirrorOf::VirtualPort).holderPid != 0) {
            first = base;
            break;
        }
    std::stable_partition(bases.begin(), bases.end(), [first](uint16_t b) { return b == first; });
    return bases;
}

uint16_t FindPortBase(int n) {
    int count = 0;
    for (uint16_t base : PortSearchOrder())
        if (PortAnswers(base) && ++count == n)
            return base;
    return 0;
}

PortHolder PortHolderOf(uint16_t base) {
    PortBackend* backend = isStandardBase(base) ? resolve(base) : nullptr;
    return backend ? backend->holder() : PortHolder();
}

std::string PortLookProblem(uint16_t base) {
    PortBackend* backend = isStandardBase(base) ? resolve(base) : nullptr;
    return backend ? backend->lookProblem() : std::string();
}

std::string PortHeldBy(uint16_t base) { return portHolderText(PortHolderOf(base)); }

std::string PortBackendName(uint16_t base) {
    PortBackend* backend = isStandardBase(base) ? resolve(base) : nullptr;
    return backend ? backend->name() : std::string();
}

void setPortBackendResolver(PortBackendResolver resolver) {
    PortAccessState& s = state();
    s.resolver = std::move(resolver);
    s.backends.clear();
    forgetPortBackends(PortRole::Watcher);
    s.grantedPorts.fill(0);
}
