#pragma once

// What the port-I/O library's ZephPortStatus answers for an address; the
// library and the programs that load it read these from here alone.
namespace zephstatus {
constexpr int Reachable = 0;         // a register the library reaches
constexpr int NotAPortRegister = 1;  // no register of a standard parallel port
constexpr int Unavailable = 2;       // the port's configured backend cannot be opened
// The run-time error a program raises for an unavailable port.
constexpr int DeviceUnavailableError = 68;
}  // namespace zephstatus
