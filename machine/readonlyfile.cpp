/*
 * Reports whether a path is an existing file that has no write bit or cannot be written by this
 * user.
 */
#include "machine/readonlyfile.h"
#include <QFileInfo>

bool isReadOnlyFile(const QString& path) {
    constexpr QFileDevice::Permissions writeBits =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    const QFileInfo info(path);
    return info.isFile() && (!(info.permissions() & writeBits) || !info.permission(QFileDevice::WriteUser));
}
