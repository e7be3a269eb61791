#pragma once
#include <QString>
#include <cstdint>

// The port-I/O call surface of wirebench. The default implementation binds
// the port-I/O library (libzeph.so / zeph.dll) by name at the first call and
// each function at its own first call; a missing library raises run-time
// error 48, a missing function 453. Tests install a recording double.
class PortIo {
public:
    virtual ~PortIo() = default;
    virtual void PortOut(int16_t port, uint8_t value) = 0;
    virtual void ClrPortBit(int16_t port, uint8_t bit) = 0;
    virtual void SetPortBit(int16_t port, uint8_t bit) = 0;
    virtual void NotPortBit(int16_t port, uint8_t bit) = 0;
    virtual int16_t GetPortBit(int16_t port, uint8_t bit) = 0;
    // Which backend answers at this base address ("virtual", "ppdev",
    // "direct"), for the about window; empty when the library is missing.
    virtual QString backendName(int16_t base) = 0;
};

// The run-time error text for a port that cannot be opened: its base
// address as the setup window writes it ("278h"), the reason and the remedy.
QString portUnavailableText(int16_t port, const QString& reason);

PortIo& portIo();
void setPortIo(PortIo* replacement);   // nullptr restores the library

// The library loader (exposed so tests can point it at another file name).
class ZephPortIo : public PortIo {
public:
    explicit ZephPortIo(QString libraryName = QStringLiteral("zeph"));
    ~ZephPortIo() override;
    void PortOut(int16_t port, uint8_t value) override;
    void ClrPortBit(int16_t port, uint8_t bit) override;
    void SetPortBit(int16_t port, uint8_t bit) override;
    void NotPortBit(int16_t port, uint8_t bit) override;
    int16_t GetPortBit(int16_t port, uint8_t bit) override;
    QString backendName(int16_t base) override;

private:
    void* resolve(const char* function);
    struct Impl;
    Impl* d;
};
