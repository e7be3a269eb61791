/*
 * Implements the port-I/O calls by loading the port-I/O library at run time and calling its
 * functions by name. ZephPortIo resolves each function once and caches the pointer in its Impl.
 * Before every port call it asks the library's optional status function whether the address can be
 * used, and raises a device-unavailable error with the library's reason if not. portIo() hands out
 * either the replacement installed by setPortIo or one lazily built library instance.
 */
#include "platform/portio.h"
#include "platform/portbases.h"
#include "platform/runtimeerror.h"
#include "platform/zeph/portstatus.h"
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>
#include <QSet>

namespace {

using PortOutFn = void (*)(int16_t, uint8_t);
using PortBitFn = void (*)(int16_t, uint8_t);
using GetPortBitFn = int16_t (*)(int16_t, uint8_t);
using PortStatusFn = int (*)(int16_t);
using BackendNameFn = const char* (*)(int16_t);
using PortProblemFn = const char* (*)(int16_t);

}  // namespace

// Reports the standard base that contains the register, so the status register 0x379 is shown as
// 378h; an address outside the standard ranges is shown as it is.
QString portUnavailableText(int16_t port, const QString& reason) {
    const uint16_t address = static_cast<uint16_t>(port);
    const uint16_t standardBase = portbases::baseOfRegister(address);
    const uint16_t base = standardBase ? standardBase : address;
    return QStringLiteral("Device unavailable: the parallel port at %1h cannot be opened: %2.")
        .arg(QString::number(base, 16).toUpper(), reason);
}

struct ZephPortIo::Impl {
    QString name;
    QLibrary library;
    QHash<QByteArray, void*> functions;
    // Addresses that have once passed checkPort; they are not asked again.
    QSet<int16_t> usableAddresses;

    // Beside the program first, so the build's own library wins over any
    // other copy on the search path.
    bool load() {
        if (library.isLoaded()) return true;
        if (QCoreApplication::instance()) {
            library.setFileName(QDir(QCoreApplication::applicationDirPath()).filePath(name));
            if (library.load()) return true;
        }
        library.setFileName(name);
        return library.load();
    }

    void checkPort(ZephPortIo* io, int16_t port);
};

ZephPortIo::ZephPortIo(QString libraryName) : d(new Impl) { d->name = std::move(libraryName); }

ZephPortIo::~ZephPortIo() { delete d; }

void* ZephPortIo::resolve(const char* function) {
    const QByteArray key(function);
    // A missing key yields nullptr, so only a function not yet seen reaches the loader.
    if (void* f = d->functions.value(key)) return f;
    // raiseError throws, so a failed load or lookup never reaches the cache.
    if (!d->load()) raiseError(Err::DllLoadError);
    void* f = reinterpret_cast<void*>(d->library.resolve(function));
    if (!f) raiseError(Err::DllFunctionNotFound);
    d->functions.insert(key, f);
    return f;
}

namespace {

template <typename Fn>
Fn as(void* f) { return reinterpret_cast<Fn>(f); }

}  // namespace

// A port that cannot be opened is an error the caller reports, not a call
// that quietly does nothing while a cut "runs". Asked at every call until the
// port answers, so a port freed later (another program closed) is taken up
// without a restart; after that, once per address.
void ZephPortIo::Impl::checkPort(ZephPortIo* io, int16_t port) {
    if (usableAddresses.contains(port)) return;
    PortStatusFn status = nullptr;
    try {
        status = as<PortStatusFn>(io->resolve("ZephPortStatus"));
    } catch (const RuntimeError&) {
        status = nullptr;   // a library without the check: trust it
    }
    // Only an explicit Unavailable answer refuses; any other status lets the address into the
    // usable set.
    if (status && status(port) == zephstatus::Unavailable) {
        QString reason;
        try {
            reason = QString::fromUtf8(as<PortProblemFn>(io->resolve("ZephPortProblem"))(port));
        } catch (const RuntimeError&) {
            reason.clear();
        }
        // With no reason from the library, the text names the backend, as in "the port backend
        // ppdev".
        if (reason.isEmpty())
            reason = QStringLiteral("the port backend %1").arg(io->backendName(port));
        raiseError(zephstatus::DeviceUnavailableError, portUnavailableText(port, reason));
    }
    usableAddresses.insert(port);
}

void ZephPortIo::PortOut(int16_t port, uint8_t value) {
    // The function is resolved before the port check, so a missing library or function is raised
    // ahead of an unavailable port.
    auto f = as<PortOutFn>(resolve("PortOut"));
    d->checkPort(this, port);
    f(port, value);
}

void ZephPortIo::ClrPortBit(int16_t port, uint8_t bit) {
    auto f = as<PortBitFn>(resolve("ClrPortBit"));
    d->checkPort(this, port);
    f(port, bit);
}

void ZephPortIo::SetPortBit(int16_t port, uint8_t bit) {
    auto f = as<PortBitFn>(resolve("SetPortBit"));
    d->checkPort(this, port);
    f(port, bit);
}

void ZephPortIo::NotPortBit(int16_t port, uint8_t bit) {
    auto f = as<PortBitFn>(resolve("NotPortBit"));
    d->checkPort(this, port);
    f(port, bit);
}

int16_t ZephPortIo::GetPortBit(int16_t port, uint8_t bit) {
    auto f = as<GetPortBitFn>(resolve("GetPortBit"));
    d->checkPort(this, port);
    return f(port, bit);
}

QString ZephPortIo::backendName(int16_t base) {
    try {
        return QString::fromUtf8(as<BackendNameFn>(resolve("ZephBackendName"))(base));
    } catch (const RuntimeError&) {
        return {};
    }
}

namespace {
// A function-local static: built on first use, so no instance exists until a caller needs one.
ZephPortIo* libraryPort() {
    static ZephPortIo library;
    return &library;
}
PortIo* current = nullptr;
}  // namespace

PortIo& portIo() { return current ? *current : *libraryPort(); }
// A null replacement makes portIo() fall back to the library instance.
void setPortIo(PortIo* replacement) { current = replacement; }
