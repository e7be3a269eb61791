#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QString>

struct DiskRefusal;

// The rule of every file this program writes over another: a read-only file
// is one the operator protected and is kept, whoever runs the program (an
// administrator, whom the system would let write it, included) and though
// a folder that allows renaming would let it be replaced; and a file that
// is replaced keeps the mode it had. Raises error 75 naming the file when
// `path` is read-only; otherwise returns the permissions its replacement
// takes (those of the file there now, or `fresh` when there is none).
QFileDevice::Permissions permissionsForReplacing(const QString& path,
                                                 QFileDevice::Permissions fresh);

// Raises the run-time error of a write the disk refused: 61 when the disk
// or quota is full, else 75 (a file too large, an I/O error, a folder that
// cannot be written). Each reads "could not write FILE" and then the
// cause: the system's reason, the file read that could not be, or the
// folder (or the staged copy's name there) that refused, with what to
// change, since the file itself may well be writable.
[[noreturn]] void raiseDiskRefusal(const DiskRefusal& refusal);

// Replaces the file with `content` whole, through a staged file in the
// same folder renamed over it only once the disk took every byte
// (platform/filesave), so a failure leaves the old file whole; a new file
// gets the usual mode, a replaced one keeps its mode, access-control list,
// owner and group. Through a symbolic link, the file it leads to is the
// one replaced.
// Errors: 75 for a read-only file (above) or one that cannot be written,
// 76 for a missing folder, 61 when the disk is full.
void replaceFileWhole(const QString& path, const QByteArray& content);
