/*
 * Applies the program's rule for writing over files. permissionsForReplacing refuses a read-only
 * file and otherwise gives the mode its replacement keeps. raiseDiskRefusal turns a refused staged
 * write into error 61 or 75, with text naming the file and the cause. replaceFileWhole checks the
 * name, then the folder, then the mode, before handing the bytes to replaceWholeFile.
 */
#include "machine/filereplace.h"
#include "platform/filesave/stagedfile.h"
#include "platform/runtimeerror.h"
#include <QDir>
#include <QFileInfo>

namespace {

// Only the nine rwx bits for owner, group and others; the per-process User flags are left out.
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
    // When no file is there (or the path is a directory), there is nothing to protect, so the
    // caller's fresh mode is used.
    if (!info.isFile()) return fresh;
    // The mode as stored: the "User" flags say what this process may do,
    // which for an administrator is everything, and would widen the mode.
    const QFileDevice::Permissions mode = info.permissions() & kModeBits;
    // Read-only means either that no write bit is stored, or that this process cannot use the bits
    // there are. For example, mode 0644 on another user's file fails the second test for an
    // ordinary user.
    if (!(mode & kWriteBits) || !info.permission(QFileDevice::WriteUser))
        raiseError(Err::PathFileAccessError, runtimeErrorDescription(Err::PathFileAccessError) +
                                                 QStringLiteral(": ") + QDir::toNativeSeparators(path) +
                                                 QStringLiteral(" is read-only"));
    return mode;
}

void raiseDiskRefusal(const DiskRefusal& refusal) {
    using Cause = DiskRefusal::Cause;
    // Only a full disk gives 61; every other cause gives 75.
    const int number = refusal.diskFull() ? Err::DiskFull : Err::PathFileAccessError;
    const QString file = QDir::toNativeSeparators(refusal.file);
    const QString folder = QDir::toNativeSeparators(refusal.folder);
    QString why;
    switch (refusal.cause) {
    case Cause::File:
        why = QStringLiteral("could not write %1 (%2)").arg(file, refusal.reason());
        break;
    case Cause::Source:
        why = QStringLiteral("could not write %1: could not read %2 (%3)")
                  .arg(file, QDir::toNativeSeparators(refusal.source), refusal.reason());
        break;
    // The file itself may well be writable: a save makes its new copy in
    // the folder and renames it over the file, which the folder decides.
    case Cause::Folder:
        why = QStringLiteral("could not write %1: the folder %2 refuses the new copy a save makes there "
                             "before it replaces the file (%3). Let this user create and rename files "
                             "in that folder, or save somewhere else.")
                  .arg(file, folder, refusal.reason());
        break;
    case Cause::StagedName:
        why = QStringLiteral("could not write %1: the folder %2 cannot hold the name of the new copy a "
                             "save makes there before it replaces the file (%3).")
                  .arg(file, folder, refusal.reason());
        break;
    }
    raiseError(number, runtimeErrorDescription(number) + QStringLiteral(": ") + why);
}

void replaceFileWhole(const QString& path, const QByteArray& content) {
    const QFileInfo info(path);
    // An empty path is refused as a bad file name before the folder or the mode is looked at.
    if (path.isEmpty()) raiseError(Err::BadFileNameOrNumber);
    if (!info.absoluteDir().exists()) raiseError(Err::PathNotFound);
    // With no fresh permissions passed, a new file's mode is left to replaceWholeFile; a read-only
    // file raises here, before anything is staged.
    const QFileDevice::Permissions mode = permissionsForReplacing(path, {});
    const DiskRefusal refused = replaceWholeFile(path, content, mode);
    // A refusal that tests true means the write failed; raiseDiskRefusal never returns.
    if (refused) raiseDiskRefusal(refused);
}
