#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>

// A folder on a filesystem that runs out, to try every writer against the
// real thing. As root (CI runs the suite as root) a 64 KiB tmpfs is
// mounted on the folder and filled to its last byte; elsewhere the writes
// are tried in a child process whose file-size limit is 0, where each
// write is refused with "File too large".
class FullDisk {
public:
    // Mounts the tmpfs on `folder` when this process may; the folder's
    // own content is hidden until the destructor unmounts it.
    explicit FullDisk(const QString& folder);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Runs `tryIt` while every write is refused: on the tmpfs, filled for
    // the length of the call (but for `roomLeft` bytes); else in the child
    // process, whose failed expectations fail the test.
    void whileFull(const std::function<void()>& tryIt, qint64 roomLeft = 0);

    // The run-time error a refused write of `file` gives, and its
    // description: 61 "Disk full" on the tmpfs, 75 with "File too large"
    // under the file-size limit.
    int errorNumber() const;
    QString refusalOf(const QString& file) const;

private:
    void fill(qint64 roomLeft);
    void unfill();

    QString folder_;
    bool mounted_ = false;
};
