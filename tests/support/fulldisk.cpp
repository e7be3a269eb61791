/*
 * Makes writes under a folder fail, in whichever of two ways the constructor could set up. As
 * root, a 64k tmpfs is mounted over the folder and packed with a filler file for the length of the
 * callback. Otherwise the callback runs in a forked child whose file-size limit is zero. mounted_
 * records the mode, and errorNumber and refusalOf report the error that mode gives.
 */
#include "tests/support/fulldisk.h"
#include "platform/runtimeerror.h"
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const char kFiller[] = ".filler";
}

FullDisk::FullDisk(const QString& folder) : folder_(folder) {
    if (::geteuid() != 0) return;
    // mounted_ is set only when the mount succeeds; any failure leaves the child-process mode in
    // use.
    mounted_ = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k,mode=0777") == 0;
}

FullDisk::~FullDisk() {
    if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

void FullDisk::fill(qint64 roomLeft) {
    QFile filler(QDir(folder_).filePath(QLatin1String(kFiller)));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) > 0) {
    }
    // A page a little write still finds room in, taken byte by byte.
    while (filler.write("x", 1) > 0) {
    }
    // Shrinking the filler by roomLeft frees that much space again; the new size is clamped so it
    // never goes below zero.
    if (roomLeft > 0) filler.resize(std::max<qint64>(0, filler.size() - roomLeft));
}

void FullDisk::unfill() { QFile::remove(QDir(folder_).filePath(QLatin1String(kFiller))); }

void FullDisk::whileFull(const std::function<void()>& tryIt, qint64 roomLeft) {
    if (mounted_) {
        fill(roomLeft);
        tryIt();
        unfill();
        return;
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the zero limit fails with EFBIG instead of killing
        // the child.
        const rlimit none{0, 0};
        ::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &none);
        tryIt();
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writes tried in the child process failed";
}

int FullDisk::errorNumber() const { return mounted_ ? Err::DiskFull : Err::PathFileAccessError; }

QString FullDisk::refusalOf(const QString& file) const {
    return runtimeErrorDescription(errorNumber()) +
           QStringLiteral(": could not write %1 (%2)")
               .arg(QDir::toNativeSeparators(file), QString::fromLocal8Bit(std::strerror(mounted_ ? ENOSPC : EFBIG)));
}
