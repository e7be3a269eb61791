#include "platform/filesave/stagedfile.h"
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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
void keepOwner(int fd, const QByteArray& target) {
    struct stat st {};
    if (::stat(target.constData(), &st) != 0) return;
    if (st.st_uid == ::geteuid() && st.st_gid == ::getegid()) return;
    if (::fchown(fd, st.st_uid, st.st_gid) == 0) return;
    // Not root: the group at least, when it is one of ours.
    (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
}

} // namespace

StagedFile::StagedFile(const QString& target, QFileDevice::Permissions mode) : target_(target) {
    QByteArray name = QFile::encodeName(target + QLatin1String(kLeftoverMark) + QLatin1String(kStagedKind) +
                                         QStringLiteral("XXXXXX"));
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        refuse(errno, target);
        return;
    }
    path_ = QFile::decodeName(name);
    // The owner first: a change of owner may clear mode bits.
    keepOwner(fd_, QFile::encodeName(target));
    if (::fchmod(fd_, modeOf(mode)) != 0) refuse(errno, target);
}

StagedFile::~StagedFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_ && !path_.isEmpty()) ::unlink(QFile::encodeName(path_).constData());
}

bool StagedFile::refuse(int error, const QString& file, bool ofSource) {
    if (!refusal_) refusal_ = {error, file, ofSource};
    return false;
}

bool StagedFile::write(const char* data, qint64 size) {
    if (refusal_) return false;
    if (fd_ < 0 || finished_) return refuse(EBADF, target_);
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return refuse(errno, target_);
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
    if (in < 0) return refuse(errno, source, true);
    char buffer[1 << 16];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = refuse(errno, source, true);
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
    if (fd_ < 0) return refuse(EBADF, target_);
    // A filesystem that delays its refusal (quotas, network folders) gives
    // it here at the latest.
    if (::fsync(fd_) != 0 && errno != EINVAL) return refuse(errno, target_);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) return refuse(errno, target_);
    finished_ = true;
    return true;
}

bool StagedFile::commit() {
    if (!finish()) return false;
    const DiskRefusal renamed = renameOver(path_, target_);
    if (renamed) return refuse(renamed.error, target_);
    kept_ = true;
    syncFolder(QFileInfo(target_).absolutePath());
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
    if (fd < 0) return {errno, path, false};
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
    return {error, error ? path : QString(), false};
}

DiskRefusal renameOver(const QString& from, const QString& to) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return {errno, to, false};
    return {};
}

void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}
