#include "machine/filereplace.h"
#include "platform/filesave/stagedfile.h"
#include "platform/runtimeerror.h"
#include <QDir>
#include <QFileInfo>

namespace {

constexpr QFileDevice::Permissions kModeBits =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
constexpr QFileDevice::Permissions kWriteBits =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

} // namespace

QFileDevice::Permissions permissionsForReplacing(const QString& path,
                                                 QFileDevice::Permissions fresh) {
    const QFileInfo info(path);
    if (!info.isFile()) return fresh;
    // The mode as stored: the "User" flags say what this process may do,
    // which for an administrator is everything, and would widen the mode.
    const QFileDevice::Permissions mode = info.permissions() & kModeBits;
    if (!(mode & kWriteBits) || !info.permission(QFileDevice::WriteUser))
        raiseError(Err::PathFileAccessError, runtimeErrorDescription(Err::PathFileAccessError) +
                                                 QStringLiteral(": ") + QDir::toNativeSeparators(path) +
                                                 QStringLiteral(" is read-only"));
    return mode;
}

void raiseDiskRefusal(const DiskRefusal& refusal) {
    const int number = refusal.diskFull() ? Err::DiskFull : Err::PathFileAccessError;
    const QString verb = refusal.ofSource ? QStringLiteral("could not read") : QStringLiteral("could not write");
    raiseError(number, runtimeErrorDescription(number) + QStringLiteral(": %1 %2 (%3)")
                                                             .arg(verb, QDir::toNativeSeparators(refusal.file),
                                                                  refusal.reason()));
}

void replaceFileWhole(const QString& path, const QByteArray& content) {
    const QFileInfo info(path);
    if (path.isEmpty()) raiseError(Err::BadFileNameOrNumber);
    if (!info.absoluteDir().exists()) raiseError(Err::PathNotFound);
    const QFileDevice::Permissions mode = permissionsForReplacing(path, {});
    const DiskRefusal refused = replaceWholeFile(path, content, mode);
    if (refused) raiseDiskRefusal(refused);
}
