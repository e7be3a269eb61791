#pragma once
#include <QFileDevice>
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
    int error = 0;
    QString file;
    bool ofSource = false;   // reading the file copied from failed, not writing

    explicit operator bool() const { return error != 0; }
    // The system's own words for the error.
    QString reason() const;
    // The disk or the user's quota ran out.
    bool diskFull() const;
};

// What our programs leave beside a target while they write it carries this
// mark, which no other program writes, so that what a killed program left
// is known as its own. A staged file is TARGET + mark + kind + six letters
// or digits: TARGET.~wirebench-new-XXXXXX.
inline constexpr char kLeftoverMark[] = ".~wirebench-";
inline constexpr char kStagedKind[] = "new-";

// A new file beside its target, which becomes the target only by commit().
// It takes the caller's `mode` (none: the usual mode of a new file, 0666
// less the umask). A replaced file keeps, as far as the
// system lets this process give it away (root always, anyone a group of
// their own), the owner and group it had. Destroyed before commit() or
// keep(), the staged file is removed.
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
    // refused with ofSource set.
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
    const DiskRefusal& refusal() const { return refusal_; }

private:
    bool refuse(int error, const QString& file, bool ofSource = false);

    QString target_;
    QString path_;
    int fd_ = -1;
    bool finished_ = false;
    bool kept_ = false;
    DiskRefusal refusal_;
};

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
