#include "machine/filereplace.h"
#include "platform/runtimeerror.h"
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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

void replaceFileWhole(const QString& path, const QByteArray& content) {
    const QFileInfo info(path);
    if (path.isEmpty()) raiseError(Err::BadFileNameOrNumber);
    if (!info.absoluteDir().exists()) raiseError(Err::PathNotFound);
    const bool existed = info.isFile();
    const QFileDevice::Permissions mode = permissionsForReplacing(path, {});
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) raiseError(Err::PathFileAccessError);
    if (existed && !file.setPermissions(mode)) {
        file.cancelWriting();
        raiseError(Err::PathFileAccessError);
    }
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        raiseError(Err::DiskFull);
    }
    if (!file.commit()) {
        raiseError(file.error() == QFileDevice::WriteError || file.error() == QFileDevice::ResourceError
                       ? Err::DiskFull
                       : Err::PathFileAccessError);
    }
}
