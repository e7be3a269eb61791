#include "platform/filesave/stagedfile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

QString DiskRefusal::reason() const { return QString::fromLocal8Bit(std::strerror(error)); }

bool DiskRefusal::diskFull() const { return error == ENOSPC || error == EDQUOT; }

namespace {

// No permissions at all stand for a file made new: the mode any program's
// new file gets, 0666 less the umask.
// The process's umask, read without setting it: umask() can only be read
// by changing it, which for that moment would give the files another
// thread creates no mask at all.
mode_t currentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        while (!status.atEnd()) {
            const QByteArray line = status.readLine();
            if (!line.startsWith("Umask:")) continue;
            bool ok = false;
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok) return static_cast<mode_t>(mask);
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

mode_t modeOf(QFileDevice::Permissions p) {
    if (!p) return 0666 & ~currentUmask();
    mode_t m = 0;
    const struct { QFileDevice::Permission qt; mode_t bit; } bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR},  {QFileDevice::WriteOwner, S_IWUSR},
        {QFileDevice::ExeOwner, S_IXUSR},   {QFileDevice::ReadGroup, S_IRGRP},
        {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH},  {QFileDevice::WriteOther, S_IWOTH},
        {QFileDevice::ExeOther, S_IXOTH}};
    for (const auto& b : bits)
        if (p.testFlag(b.qt)) m |= b.bit;
    return m;
}

// The owner and group the target has, given to the staged file as far as
// the system allows: a file root writes for an operator stays the
// operator's, so the operator can still save it afterwards.
void keepOwner(int fd, const struct stat& target) {
    if (target.st_uid == ::geteuid() && target.st_gid == ::getegid()) return;
    if (::fchown(fd, target.st_uid, target.st_gid) == 0) return;
    // Not root: the group at least, when it is one of ours.
    (void)::fchown(fd, static_cast<uid_t>(-1), target.st_gid);
}

// The access-control list lives in this attribute on Linux; copying it
// whole needs no ACL library.
constexpr char kAclAttribute[] = "system.posix_acl_access";

// The filesystem keeps no access-control lists (some answer "not
// implemented" for it).
bool noAclsHere(int error) { return error == ENOTSUP || error == ENOSYS; }

// The target's access-control list, given to the staged file after its
// mode (which the list overrides), so that whoever the list lets write
// the file still may after the save. A target without one leaves the
// staged file without one too, whatever the folder would have given it.
// Returns the error that kept the list from being copied, or 0.
int keepAcl(int fd, const QByteArray& target) {
    QByteArray acl(256, Qt::Uninitialized);
    ssize_t size = -1;
    for (;;) {
        size = ::getxattr(target.constData(), kAclAttribute, acl.data(), static_cast<size_t>(acl.size()));
        if (size >= 0 || errno != ERANGE) break;
        const ssize_t needed = ::getxattr(target.constData(), kAclAttribute, nullptr, 0);
        if (needed < 0) break;
        acl.resize(needed + 64);
    }
    if (size < 0) {
        if (errno != ENODATA && !noAclsHere(errno)) return errno;
        if (::fremovexattr(fd, kAclAttribute) != 0 && errno != ENODATA && !noAclsHere(errno)) return errno;
        return 0;
    }
    if (::fsetxattr(fd, kAclAttribute, acl.constData(), static_cast<size_t>(size), 0) != 0) return errno;
    return 0;
}

// fileSavedThrough, which also sets `error` (ELOOP) when the chain of
// links never ends. Forty hops, as the system itself allows.
QString linkedFile(const QString& path, int* error) {
    QString at = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QByteArray name = QFile::encodeName(at);
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        QByteArray to(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(name.constData(), to.data(), static_cast<size_t>(to.size()));
        if (n < 0) return at;
        to.truncate(n);
        const QString next = QFile::decodeName(to);
        at = QDir::isAbsolutePath(next) ? next : QFileInfo(at).dir().filePath(next);
    }
    *error = ELOOP;
    return path;
}

DiskRefusal refusalOfFile(int error, const QString& file) {
    DiskRefusal refusal;
    refusal.error = error;
    refusal.file = file;
    return refusal;
}

QString folderOf(const QString& file) { return QFileInfo(file).absolutePath(); }

// A folder refuses a file made or renamed in it for these; the file's own
// rights do not enter into either.
bool folderRefuses(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// The staged files this process made and has not removed, known by device
// and inode, which no spelling of the folder changes: at start-up a killed
// copy's may carry this process's id again (a container's programs start
// with the same ids every time).
using FileId = QPair<quint64, quint64>;
QSet<FileId>& ownStagedFiles() {
    static QSet<FileId> files;
    return files;
}

FileId idOf(const struct stat& st) { return {static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino)}; }

const QRegularExpression& stagedNamePattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^%1%2([1-9][0-9]{0,9})-[A-Za-z0-9]{6}$")
            .arg(QRegularExpression::escape(QLatin1String(kLeftoverMark)),
                 QRegularExpression::escape(QLatin1String(kStagedKind))));
    return pattern;
}

// Whether the process is still running; one of another user counts, as
// does any id this process cannot check.
bool processRuns(long pid) {
    if (pid <= 0 || pid > INT_MAX) return true;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

} // namespace

QString fileSavedThrough(const QString& path) {
    int loop = 0;
    return linkedFile(path, &loop);
}

StagedFile::StagedFile(const QString& target, QFileDevice::Permissions mode) : named_(target) {
    int loop = 0;
    target_ = linkedFile(target, &loop);
    if (loop) {
        refuse(loop);
        return;
    }
    const QString folder = folderOf(target_);
    const QString name = QLatin1String(kLeftoverMark) + QLatin1String(kStagedKind) +
                         QString::number(::getpid()) + QStringLiteral("-XXXXXX");
    QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
    fd_ = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        refuse(error, folderRefuses(error) ? DiskRefusal::Cause::Folder
                                           : error == ENAMETOOLONG ? DiskRefusal::Cause::StagedName
                                                                   : DiskRefusal::Cause::File);
        return;
    }
    path_ = QFile::decodeName(path);
    struct stat made {};
    if (::fstat(fd_, &made) == 0) {
        id_ = idOf(made);
        ownStagedFiles().insert(id_);
    }
    const QByteArray targetName = QFile::encodeName(target_);
    struct stat st {};
    const bool replacing = ::stat(targetName.constData(), &st) == 0;
    // The owner first: a change of owner may clear mode bits; the list
    // last, as a change of mode rewrites part of it.
    if (replacing) keepOwner(fd_, st);
    if (::fchmod(fd_, modeOf(mode)) != 0) {
        refuse(errno);
        return;
    }
    if (replacing)
        if (const int error = keepAcl(fd_, targetName)) refuse(error);
}

StagedFile::~StagedFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_ && !path_.isEmpty()) {
        ::unlink(QFile::encodeName(path_).constData());
        ownStagedFiles().remove(id_);
    }
}

bool StagedFile::refuse(int error, DiskRefusal::Cause cause) {
    if (!refusal_) {
        refusal_.error = error;
        refusal_.cause = cause;
        refusal_.file = named_;
        if (cause == DiskRefusal::Cause::Folder || cause == DiskRefusal::Cause::StagedName)
            refusal_.folder = folderOf(target_);
    }
    return false;
}

bool StagedFile::refuseSource(int error, const QString& source) {
    if (!refusal_) {
        refusal_.error = error;
        refusal_.cause = DiskRefusal::Cause::Source;
        refusal_.file = named_;
        refusal_.source = source;
    }
    return false;
}

bool StagedFile::write(const char* data, qint64 size) {
    if (refusal_) return false;
    if (fd_ < 0 || finished_) return refuse(EBADF);
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return refuse(errno);
        }
        data += n;
        size -= n;
    }
    return true;
}

bool StagedFile::copyFrom(const QString& source) {
    if (refusal_) return false;
    const QByteArray name = QFile::encodeName(source);
    const int in = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return refuseSource(errno, source);
    char buffer[1 << 16];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = refuseSource(errno, source);
            break;
        }
        if (n == 0) break;
        if (!write(buffer, n)) {
            ok = false;
            break;
        }
    }
    ::close(in);
    return ok;
}

bool StagedFile::finish() {
    if (refusal_) return false;
    if (finished_) return true;
    if (fd_ < 0) return refuse(EBADF);
    // A filesystem that delays its refusal (quotas, network folders) gives
    // it here at the latest.
    if (::fsync(fd_) != 0 && errno != EINVAL) return refuse(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) return refuse(errno);
    finished_ = true;
    return true;
}

bool StagedFile::commit() {
    if (!finish()) return false;
    const DiskRefusal renamed = renameOver(path_, target_);
    if (renamed)
        return refuse(renamed.error, folderRefuses(renamed.error) ? DiskRefusal::Cause::Folder
                                                                  : DiskRefusal::Cause::File);
    kept_ = true;
    ownStagedFiles().remove(id_);
    syncFolder(folderOf(target_));
    return true;
}

QString StagedFile::keep() {
    if (!finish()) return {};
    kept_ = true;
    return path_;
}

DiskRefusal replaceWholeFile(const QString& target, const QByteArray& content,
                             QFileDevice::Permissions mode) {
    StagedFile file(target, mode);
    file.write(content) && file.commit();
    return file.refusal();
}

DiskRefusal appendToFile(const QString& path, const QByteArray& content) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return refusalOfFile(errno, path);
    const char* data = content.constData();
    qint64 size = content.size();
    int error = 0;
    while (size > 0 && !error) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        else {
            data += n;
            size -= n;
        }
    }
    if (::close(fd) != 0 && !error && errno != EINTR) error = errno;
    return error ? refusalOfFile(error, path) : DiskRefusal();
}

DiskRefusal renameOver(const QString& from, const QString& to) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return refusalOfFile(errno, to);
    return {};
}

void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

bool isStagedFileName(const QString& name) { return stagedNamePattern().match(name).hasMatch(); }

void sweepStaleStagedFiles(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = stagedNamePattern().match(name);
        if (!m.hasMatch()) continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const long pid = m.captured(1).toLong();
        if (pid == static_cast<long>(::getpid())) {
            struct stat st {};
            if (::lstat(path.constData(), &st) != 0 || ownStagedFiles().contains(idOf(st))) continue;
        } else if (processRuns(pid)) {
            continue;
        }
        ::unlink(path.constData());
    }
}
