#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PortBackend;
struct PortHolder;
struct PortSnapshot;

// lptwatch's own port-access unit. On Linux a program obtains the parallel
// port registers through the port backends (a claimed ppdev device, ioperm
// for direct I/O as root, or the shared virtual port); "granting" an address
// means opening the backend of the port that holds it, once per address and
// run, as the monitor window expects.

// Run once before any window exists: ready when at least one standard port
// base can be reached by some backend.
void InitPortAccess();
bool PortIoReady();
// Why no port could be opened, with the remedy (for the start-up message
// when PortIoReady is false): the reason given for a port the kernel lists,
// else for 378h.
std::string PortAccessProblem();

// Opens access to the port that holds this address and marks the address as
// granted, whether or not access could be had.
void GrantPortAccess(uint16_t port);
// Grants the address unless it was granted before in this run.
void EnsurePortAccess(uint16_t port);
bool IsPortGranted(uint16_t port);

// One byte output or input, granting the address first when needed.
void WritePortByte(uint16_t port, uint8_t value);
uint8_t ReadPortByte(uint16_t port);

// The plain port instructions on an address the window already holds. An
// address that no port answers at reads as 0xFF (a floating bus) and swallows
// writes.
uint8_t PortIn(uint16_t port);
void PortOut(uint16_t port, uint8_t value);
// The three registers of the port at this base at one moment, each known
// or not (a held port whose writes cannot be seen shows nothing); a base no
// port answers at reads as a floating bus (0xFF).
PortSnapshot SamplePort(uint16_t base);

// True when a port answers at this base: access to it was obtained and it
// is a claimed ppdev port, the virtual port, or (direct I/O) its registers
// do not all read as an empty address (0xFF). Only reads: a probe write would
// put a pulse on the step lines of a connected machine.
bool PortAnswers(uint16_t base);

// The order in which the standard bases are tried: 3BC, 378, 278, as the PC
// numbers its ports; with simulated ports the one a program has open first,
// else 378.
std::vector<uint16_t> PortSearchOrder();
// The n-th (1-based) standard base that answers, candidates in
// PortSearchOrder; 0 when fewer than n answer.
uint16_t FindPortBase(int n);

// "virtual", "ppdev" or "direct" for the backend of the port at this base;
// empty when none answers.
std::string PortBackendName(uint16_t base);
// The program that holds the real port at this base while lptwatch only
// watches it; Kind::None while lptwatch reaches the port itself.
PortHolder PortHolderOf(uint16_t base);
// The same in words ("wirebench (process 812)"); empty while the port is free.
std::string PortHeldBy(uint16_t base);
// Why the last look at that port could not be made, or its record not be
// used, with the remedy; empty when nothing stood in the way.
std::string PortLookProblem(uint16_t base);

// The backend of a standard base. By default the configured choice of the
// port backends, opened as a watcher that never takes a real port from the
// program holding it; tests install their own ports here. An empty function restores
// the default; either way every grant is forgotten.
using PortBackendResolver = std::function<PortBackend*(uint16_t base)>;
void setPortBackendResolver(PortBackendResolver resolver);
