#pragma once
#include <QFileDevice>
#include <QPair>
#include <QString>

// Writing a file so that it counts only once the disk took it: the bytes go
// to a staged file beside the target, each write unbuffered and checked,
// the staged file synced to the disk and closed with its error checked, and
// only then renamed over the target. Both programs write every file they
// replace through here, so this is the one place that decides whether a
// write reached the disk. Qt Core only: lptwatch links it too.

// What the system refused: its error number (ENOSPC, EFBIG, EIO, EACCES …)
// and the file it concerns. No error means the disk took everything.
struct DiskRefusal {
    // What refused: the file itself, the file copied from (reading it
    // failed), the folder that was to take the staged copy (or the rename
    // of it), or the staged copy's name, too long where the file's is not.
    enum class Cause { File, Source, Folder, StagedName };

    int error = 0;
    QString file;     // the file written, as the caller named it
    Cause cause = Cause::File;
    QString folder;   // the folder that refused, with Folder and StagedName
    QString source;   // the file read, with Source

    explicit operator bool() const { return error != 0; }
    // The system's own words for the error.
    QString reason() const;
    // The disk or the user's quota ran out.
    bool diskFull() const;
};

// What our programs leave beside a target while they write it carries this
// mark, which no other program writes, so that what a killed program left
// is known as its own. A staged file is mark + kind + the writer's process
// id + six letters or digits, in the target's folder:
// .~wirebench-new-PID-XXXXXX. Its length does not grow with the target's
// name, so it fits wherever the target's does, and the process id tells a
// copy that is still writing from one that was killed. Earlier versions
// named it TARGET.~wirebench-new-XXXXXX.
inline constexpr char kLeftoverMark[] = ".~wirebench-";
inline constexpr char kStagedKind[] = "new-";

// A new file in its target's folder, which becomes the target only by
// commit(). A target that is a symbolic link stands for the file it points
// to: that file is replaced, staged in its own folder, and the link stays.
// Other hard links of a replaced file keep its old content: the name saved
// through gets a new file. The staged file takes the caller's `mode` (none:
// the usual mode of a new file, 0666 less the umask). A replaced file keeps
// its access-control list and, as far as the system lets this process give
// it away (root always, anyone a group of their own), the owner and group
// it had. Destroyed before commit() or keep(), the staged file is removed.
class StagedFile {
public:
    StagedFile(const QString& target, QFileDevice::Permissions mode);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // False (and refusal() set) at the first byte the disk did not take.
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& data) { return write(data.constData(), data.size()); }
    // Appends the whole of `source`; a source that cannot be read is
    // refused with Cause::Source.
    bool copyFrom(const QString& source);
    // Synced and closed; every later step may rely on the bytes being on
    // the disk.
    bool finish();
    // finish(), then renamed over the target and the folder synced.
    bool commit();
    // finish(), then left on the disk for the caller, who renames it itself;
    // returns its path (empty on a refusal).
    QString keep();

    const QString& path() const { return path_; }
    // The file that commit() replaces: the target, or the file its
    // symbolic links lead to.
    const QString& target() const { return target_; }
    const DiskRefusal& refusal() const { return refusal_; }

private:
    bool refuse(int error, DiskRefusal::Cause cause = DiskRefusal::Cause::File);
    bool refuseSource(int error, const QString& source);

    QString named_;    // the target as the caller named it
    QString target_;   // the file it stands for
    QString path_;
    int fd_ = -1;
    bool finished_ = false;
    bool kept_ = false;
    QPair<quint64, quint64> id_;   // device and inode of the staged file
    DiskRefusal refusal_;
};

// The file a save of `path` replaces: the end of its chain of symbolic
// links (a link that leads nowhere names the file to make), else `path`
// (also for a chain that never ends, which StagedFile refuses). Whoever
// renames a kept staged file itself renames it over this file.
QString fileSavedThrough(const QString& path);

// Replaces `target` with `content` whole through a StagedFile.
DiskRefusal replaceWholeFile(const QString& target, const QByteArray& content,
                             QFileDevice::Permissions mode);

// Appends `content` to `path` (made when missing, with the usual mode),
// each write checked; what the disk refused of it is left at the end.
DiskRefusal appendToFile(const QString& path, const QByteArray& content);

// Renames `from` over `to` (the system's rename: atomic, replacing `to`).
DiskRefusal renameOver(const QString& from, const QString& to);

// Syncs a folder, so that a rename in it outlives a power cut. Filesystems
// that cannot sync a folder are taken at their word.
void syncFolder(const QString& folder);

// Whether a file name (no folder) is a staged file's, as named above.
bool isStagedFileName(const QString& name);

// Removes from `folder` the staged files (named as above) whose writer is
// no longer running: what saves killed part-way left. One a running copy
// of either program is writing, or has kept for a rename still to come, is
// never touched; nor is the older form, whose name carries no process.
// Files that cannot be removed are left; nothing is reported.
void sweepStaleStagedFiles(const QString& folder);
