#include "cutgen/workingsetlock.h"
#include "platform/programfolder.h"
#include "platform/runtimeerror.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Hidden, so that the operator's view of the program folder shows the
// files of the program and nothing of its housekeeping.
const QString kLockFileName = QStringLiteral(".wirebench-cutfiles.lock");

// The lock a folder is held by in this program, and how many holders
// share it. One open file per folder: a second open file of the same
// process would be refused by the first.
struct Held {
    int fd = -1;
    int holders = 0;
};

QMap<QString, Held>& heldFolders() {
    static QMap<QString, Held> held;
    return held;
}

QString lockFolder() {
    const QFileInfo info(programFolder());
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// Opened read-only: the system's lock needs no more, so a file another
// user made is locked as well. -1 when it cannot be opened or made.
int openLockFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT) return fd;
        fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            // Readable for every user whatever the umask, so that a copy
            // run by another user can take the same lock.
            ::fchmod(fd, 0644);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

QString processName(qint64 pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

// The process the system records as holding the lock on the open file:
// the kernel's own table, not anything a holder wrote, so it cannot be
// stale. 0 when the table does not say.
qint64 lockHolderPid(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return 0;
    const QString device = QStringLiteral("%1:%2")
                               .arg(major(st.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(minor(st.st_dev), 2, 16, QLatin1Char('0'));
    const QString inode = QString::number(st.st_ino);
    QFile table(QStringLiteral("/proc/locks"));
    if (!table.open(QIODevice::ReadOnly)) return 0;
    qint64 sameInode = 0;
    int sameInodeCount = 0;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QStringList f = QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // "N: FLOCK ADVISORY WRITE PID MAJ:MIN:INODE START END"; a waiter's
        // line carries "->" and holds nothing.
        if (f.size() < 6 || f[1] != QLatin1String("FLOCK")) continue;
        const QString id = f[5];
        const qsizetype cut = id.lastIndexOf(QLatin1Char(':'));
        if (cut < 0 || id.mid(cut + 1) != inode) continue;
        const qint64 pid = f[4].toLongLong();
        if (id.left(cut) == device) return pid;
        // A layered filesystem records the inode under the device of the
        // layer beneath it.
        sameInode = pid;
        ++sameInodeCount;
    }
    return sameInodeCount == 1 ? sameInode : 0;
}

QString holderText(int fd) {
    const qint64 pid = lockHolderPid(fd);
    if (pid <= 0) return QStringLiteral("another program");
    const QString name = processName(pid);
    return QStringLiteral("another program: %1 (process %2)")
        .arg(name.isEmpty() ? QStringLiteral("a program") : name)
        .arg(pid);
}

} // namespace

WorkingSetLock::WorkingSetLock(WorkingSetLock&& other) noexcept : folder_(std::move(other.folder_)) {
    other.folder_.clear();
}

WorkingSetLock& WorkingSetLock::operator=(WorkingSetLock&& other) noexcept {
    if (this != &other) {
        release();
        folder_ = std::move(other.folder_);
        other.folder_.clear();
    }
    return *this;
}

WorkingSetLock::~WorkingSetLock() { release(); }

WorkingSetLock WorkingSetLock::take() {
    const QString folder = lockFolder();
    WorkingSetLock lock;
    auto it = heldFolders().find(folder);
    if (it != heldFolders().end()) {
        ++it->holders;
        lock.folder_ = folder;
        return lock;
    }
    const int fd = openLockFile(QDir(folder).filePath(kLockFileName));
    if (fd < 0) return lock;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error != EWOULDBLOCK) {
            // A filesystem without locks: as a folder where none can be made.
            ::close(fd);
            return lock;
        }
        const QString holder = holderText(fd);
        ::close(fd);
        raiseError(Err::PermissionDenied,
                   QStringLiteral("Permission denied: the working Cut Files in %1 are in use by %2. "
                                  "Close that program, or let it finish, and try again")
                       .arg(QDir::toNativeSeparators(folder), holder));
    }
    heldFolders().insert(folder, Held{fd, 1});
    lock.folder_ = folder;
    return lock;
}

void WorkingSetLock::release() {
    if (folder_.isEmpty()) return;
    auto it = heldFolders().find(folder_);
    folder_.clear();
    if (it == heldFolders().end() || --it->holders > 0) return;
    // Closing the one open file lets the lock go.
    ::close(it->fd);
    heldFolders().erase(it);
}
