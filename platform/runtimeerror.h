#pragma once
#include <QString>
#include <exception>

// The error every routine raises: a run-time error number with the
// system's own description. Handlers catch it and report it; nothing lets
// it cross the event loop.
class RuntimeError : public std::exception {
public:
    explicit RuntimeError(int number);
    RuntimeError(int number, QString description);

    int number() const { return number_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    int number_;
    QString description_;
    QByteArray what_;
};

// The standard description of a run-time error number ("Overflow" for 6,
// "Division by zero" for 11, ...); "Application-defined or object-defined
// error" for a number without one.
QString runtimeErrorDescription(int number);

[[noreturn]] void raiseError(int number);
[[noreturn]] void raiseError(int number, const QString& description);

// Error numbers the programs raise by name.
namespace Err {
constexpr int ReturnWithoutGoSub = 3;
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int BadFileNameOrNumber = 52;
constexpr int FileNotFound = 53;
constexpr int BadFileMode = 54;
constexpr int FileAlreadyOpen = 55;
constexpr int FileAlreadyExists = 58;
constexpr int DiskFull = 61;
constexpr int InputPastEndOfFile = 62;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
constexpr int DllLoadError = 48;
constexpr int DllFunctionNotFound = 453;
constexpr int CancelError = 32755;
// Our own: a port call to an address that is no parallel-port register.
constexpr int PortNotSet = 30001;
}
