#include "platform/portbackend/portbackend.h"
#include "platform/portbackend/portmirror.h"
#include "tests/support/doubles.h"
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The mirror of a real port as the claims and a watcher rely on it, in a
// folder of the test's own.
namespace {

class PortMirrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        setRealPortMirrorFolder(folder.path().toStdString());
    }
    void TearDown() override { setRealPortMirrorFolder({}); }
    std::unique_ptr<PortMirror> open(bool create) { return PortMirror::open(base, create, MirrorOf::RealPort); }
    QTemporaryDir folder;
    const uint16_t base = 0x278;
};

TEST_F(PortMirrorTest, AClaimPutsBackOnlyAControlValueTheMirrorCanVouchFor) {
    auto mirror = open(true);
    ASSERT_TRUE(mirror);
    uint8_t value = 0xEE;
    // A fresh mirror (a new boot): nobody wrote anything, nothing goes back.
    EXPECT_FALSE(controlToPutBack(*mirror, &value));

    // A data write (a jog) and a status read say nothing of the control lines.
    mirror->claimOpens();
    mirror->record(0, 0x05);
    mirror->record(1, 0xD8);
    mirror->claimEnded();
    EXPECT_EQ(mirror->known(), 0x03);
    EXPECT_FALSE(controlToPutBack(*mirror, &value));
    EXPECT_EQ(value, 0xEE);

    // The hot wire switched by a holder: while its claim is open (it may
    // still be driving, or it died holding) nothing is vouched for.
    mirror->claimOpens();
    mirror->record(2, 0x0D);
    EXPECT_FALSE(controlToPutBack(*mirror, &value));
    mirror->claimEnded();   // let go cleanly
    ASSERT_TRUE(controlToPutBack(*mirror, &value));
    EXPECT_EQ(value, 0x0D);
    mirror->record(2, 0x00);   // a written 0 is a value like any other
    ASSERT_TRUE(controlToPutBack(*mirror, &value));
    EXPECT_EQ(value, 0x00);

    // Killed holding it (kill -9): its claim never ends, so what it left is
    // not put back by the next claim, in this process or another.
    mirror->claimOpens();
    EXPECT_FALSE(controlToPutBack(*mirror, &value));
    EXPECT_FALSE(controlToPutBack(*open(false), &value));
}

TEST_F(PortMirrorTest, AFileOthersCouldHaveWrittenVouchesForNothing) {
    auto mirror = open(true);
    ASSERT_TRUE(mirror);
    mirror->record(2, 0x0D);
    mirror->claimEnded();
    uint8_t value = 0;
    ASSERT_TRUE(controlToPutBack(*open(false), &value));
    // Writable by every user: anyone could have planted the value.
    QFile file(QString::fromStdString(portMirrorPath(base, MirrorOf::RealPort)));
    ASSERT_TRUE(file.setPermissions(file.permissions() | QFile::WriteOther));
    EXPECT_FALSE(controlToPutBack(*open(false), &value));
}

TEST(RealPortMirror, OneFileForEveryProgramWhateverItsSimulatedPortFolder) {
    const std::string kept = std::getenv("ZEPH_VIRTUAL_DIR") ? std::getenv("ZEPH_VIRTUAL_DIR") : "";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string keptRuntime = runtime ? runtime : "";
    setRealPortMirrorFolder({});
    std::vector<std::string> paths;
    for (const char* dir : {"/tmp/one", "/tmp/two"}) {
        setenv("ZEPH_VIRTUAL_DIR", dir, 1);
        setenv("XDG_RUNTIME_DIR", dir, 1);
        paths.push_back(portMirrorPath(0x378, MirrorOf::RealPort));
        EXPECT_EQ(portMirrorPath(0x378, MirrorOf::VirtualPort), std::string(dir) + "/wirebench-mirror-378");
    }
    setenv("ZEPH_VIRTUAL_DIR", kept.c_str(), 1);
    if (runtime) setenv("XDG_RUNTIME_DIR", keptRuntime.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(paths[0], paths[1]);
    EXPECT_EQ(paths[0], QFileInfo(QStringLiteral("/dev/shm")).isDir() ? "/dev/shm/wirebench-mirror-378"
                                                                      : "/tmp/wirebench-mirror-378");
}

TEST_F(PortMirrorTest, ANewHolderHasReadNoStatusButKeepsTheLinesOurProgramsWrote) {
    auto mirror = open(true);
    ASSERT_TRUE(mirror);
    mirror->record(0, 0x11);
    mirror->record(1, 0xD8);
    mirror->record(2, 0x04);
    mirror->setHolder(::getppid(), "wirebench");
    EXPECT_EQ(mirror->known(), 0x05);
    EXPECT_EQ(readPortMirror(base, MirrorOf::RealPort).known, 0x05);
    EXPECT_EQ(readPortMirror(base, MirrorOf::RealPort).regs[2], 0x04);
}

TEST_F(PortMirrorTest, AHolderCountsOnlyWhileThatVeryProcessLives) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    auto mirror = open(true);
    ASSERT_TRUE(mirror);
    mirror->setHolder(child, "wirebench");
    auto watcher = open(false);
    ASSERT_TRUE(watcher);
    EXPECT_EQ(watcher->otherHolder(), child);
    EXPECT_EQ(readPortMirror(base, MirrorOf::RealPort).holderPid, child);

    // Killed (kill -9): the mirror still names it, but nobody holds the port.
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(watcher->otherHolder(), 0);
    EXPECT_EQ(readPortMirror(base, MirrorOf::RealPort).holderPid, 0);
    EXPECT_EQ(processStartTime(child), 0u);
}

TEST_F(PortMirrorTest, AProcessNumberGivenToAnotherProgramIsNotTakenForTheHolder) {
    auto mirror = open(true);
    ASSERT_TRUE(mirror);
    mirror->setHolder(::getppid(), "wirebench");
    ASSERT_EQ(mirror->otherHolder(), ::getppid());
    // The same number with another start time: the process that held the
    // port ended and its number now belongs to another.
    QFile file(QString::fromStdString(portMirrorPath(base, MirrorOf::RealPort)));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const uint64_t start = processStartTime(::getppid());
    ASSERT_NE(start, 0u);
    const int at = bytes.indexOf(QByteArray(reinterpret_cast<const char*>(&start), sizeof start));
    ASSERT_GE(at, 0);
    const uint64_t other = start + 1;
    std::memcpy(bytes.data() + at, &other, sizeof other);
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    EXPECT_EQ(mirror->otherHolder(), 0);
    EXPECT_EQ(readPortMirror(base, MirrorOf::RealPort).holderPid, 0);
}

}  // namespace

// The real port's record lies in a folder every user shares: whoever may
// write it, and whoever may merely open it, is outside input. These run a
// stranger (a user not in group lp) in a child process dropped to nobody.
namespace {

constexpr uid_t strangerUid = 65534;   // nobody
constexpr gid_t strangerGid = 65534;

// Runs `body` in a child, as the stranger when `asStranger`; its exit code,
// or 128 + the signal that ended it.
int inChild(bool asStranger, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (asStranger && (::setgroups(0, nullptr) != 0 || ::setgid(strangerGid) != 0 || ::setuid(strangerUid) != 0))
            ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string mirrorFile(uint16_t base) { return portMirrorPath(base, MirrorOf::RealPort); }

}  // namespace

TEST_F(PortMirrorTest, ARecordCutShortUnderItsUsersIsUnusableNeverACrash) {
    // Holder and watcher open, then the file is cut (truncate -s 0, or to a
    // few bytes) while they go on: each must read it as unusable, and the
    // holder's next step must not kill it with the hot wire as it was.
    for (off_t length : {off_t(0), off_t(5)}) {
        const int code = inChild(false, [&] {
            auto holder = open(true);
            auto watcher = open(false);
            if (!holder || !watcher) return 2;
            holder->setHolder(::getppid(), "wirebench");
            holder->record(2, 0x0D);
            holder->claimEnded();
            if (::truncate(mirrorFile(base).c_str(), length) != 0) return 3;
            holder->record(0, 0x02);   // the next step
            uint8_t control = 0;
            if (watcher->usable() || watcher->known() != 0 || watcher->otherHolder() != 0) return 4;
            if (controlToPutBack(*watcher, &control) || readPortMirror(base, MirrorOf::RealPort).known != 0) return 5;
            std::string why;
            if (PortMirror::hold(base, MirrorOf::RealPort, "378h", &why) || why.find("is damaged") == std::string::npos)
                return 6;
            holder->dropHold();
            return 0;
        });
        EXPECT_EQ(code, 0) << "cut to " << length << " bytes";
    }
}

TEST_F(PortMirrorTest, OnlyThoseWhoMayDriveThePortCanOpenTheRecord) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to be another user";
    const group* lp = ::getgrnam("lp");
    auto mirror = open(true);
    ASSERT_TRUE(mirror);
    struct stat st {};
    ASSERT_EQ(::stat(mirrorFile(base).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, lp ? 0660u : 0600u);
    if (lp) {
        EXPECT_EQ(st.st_gid, lp->gr_gid);
    }
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    // Not readable, so not lockable, by a stranger.
    EXPECT_EQ(inChild(true, [&] { return ::open(mirrorFile(base).c_str(), O_RDONLY) < 0 && errno == EACCES ? 0 : 1; }), 0);

    // A record an older version left readable by all is narrowed by the
    // first of its owner's programs that opens it.
    mirror.reset();
    ASSERT_EQ(::chmod(mirrorFile(base).c_str(), 0664), 0);
    ASSERT_TRUE(open(false));
    ASSERT_EQ(::stat(mirrorFile(base).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, lp ? 0660u : 0600u);
}

TEST_F(PortMirrorTest, AStrangersLockHoldsNobodyUpAndIsNamed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to be another user";
    ASSERT_TRUE(open(true));
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    // As an older version left it: readable by all, so a stranger can take
    // an exclusive lock through a read-only descriptor.
    ASSERT_EQ(::chmod(mirrorFile(base).c_str(), 0664), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t stranger = ::fork();
    ASSERT_GE(stranger, 0);
    if (stranger == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(strangerGid) != 0 || ::setuid(strangerUid) != 0) ::_exit(99);
        const int fd = ::open(mirrorFile(base).c_str(), O_RDONLY);
        const char locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'L' : 'x';
        (void)!::write(ready[1], &locked, 1);
        ::pause();
        ::_exit(0);
    }
    char locked = 0;
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ASSERT_EQ(locked, 'L');

    // Taking the port and letting it go each end within their bound.
    std::string why;
    EXPECT_EQ(PortMirror::hold(base, MirrorOf::RealPort, "378h", &why), nullptr);
    EXPECT_NE(why.find("stays locked by test_platform (process " + std::to_string(stranger) + ", user nobody)"),
              std::string::npos)
        << why;
    EXPECT_NE(why.find("kill " + std::to_string(stranger)), std::string::npos) << why;
    auto watcher = open(false);
    ASSERT_TRUE(watcher);
    EXPECT_FALSE(watcher->lock(PortMirror::watcherWaitMs));
    watcher->dropHold();

    ::kill(stranger, SIGKILL);
    ::waitpid(stranger, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_TRUE(PortMirror::hold(base, MirrorOf::RealPort, "378h", &why)) << why;
}

TEST_F(PortMirrorTest, AForgedOrPlantedRecordNeitherNamesAHolderNorLetsTwoHold) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    // A record naming init (process 1, its true start time) as holder of
    // data FFh and control 0Dh (hot wire on), its last claim ended.
    const auto forge = [&] {
        auto mirror = open(true);
        mirror->record(0, 0xFF);
        mirror->record(2, 0x0D);
        mirror->setHolder(1, "init");
        mirror->claimEnded();
    };
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> plant;
        const char* reason;
    };
    const Case cases[] = {
        {"a stranger's own file",
         [&](const std::string& path) { forge(); ASSERT_EQ(::chown(path.c_str(), strangerUid, strangerGid), 0); },
         "may have been written by a user who may not drive the port"},
        {"root's file, writable by all",
         [&](const std::string& path) { forge(); ASSERT_EQ(::chmod(path.c_str(), 0666), 0); },
         "may have been written by a user who may not drive the port"},
        {"root's file, writable by a group other than lp",
         [&](const std::string& path) {
             forge();
             ASSERT_EQ(::chown(path.c_str(), 0, strangerGid), 0);
             ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
         },
         "may have been written by a user who may not drive the port"},
        {"a link to another file",
         [&](const std::string& path) {
             ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("elsewhere")), QString::fromStdString(path)));
         },
         "cannot be opened"},
        {"a folder", [&](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); }, "cannot be opened"},
        // Opened to read, a pipe would wait for a writer for ever.
        {"a named pipe", [&](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         "is no plain file"},
    };
    for (const Case& c : cases) {
        const std::string path = mirrorFile(base);
        c.plant(path);
        std::string why;
        EXPECT_EQ(PortMirror::hold(base, MirrorOf::RealPort, "378h", &why), nullptr) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        EXPECT_NE(why.find("rm -f " + path), std::string::npos) << c.what << ": " << why;
        EXPECT_EQ(why.find("init"), std::string::npos) << c.what << ": " << why;
        const PortMirrorState seen = readPortMirror(base, MirrorOf::RealPort);
        EXPECT_EQ(seen.holderPid, 0) << c.what;
        EXPECT_EQ(seen.known, 0) << c.what;
        if (auto watcher = open(false)) {
            uint8_t control = 0;
            EXPECT_EQ(watcher->otherHolder(), 0) << c.what;
            EXPECT_EQ(watcher->known(), 0) << c.what;
            EXPECT_FALSE(controlToPutBack(*watcher, &control)) << c.what;
        }
        QFile::remove(QString::fromStdString(path));
        ::rmdir(path.c_str());
    }
}

TEST_F(PortMirrorTest, ARecordThisUserCannotUpdateVouchesForNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to be another user";
    // root's record where there is no group lp to share it: readable, not
    // writable, by the operator. Its control value must not be put back
    // over the operator's own claims, which it cannot record.
    {
        auto mirror = open(true);
        mirror->record(2, 0x0C);
        mirror->claimEnded();
    }
    ASSERT_EQ(::chown(mirrorFile(base).c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(mirrorFile(base).c_str(), 0644), 0);
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    EXPECT_EQ(inChild(true, [&] {
                  auto mirror = open(false);
                  uint8_t control = 0;
                  if (!mirror || mirror->known() != 0x04) return 1;   // trusted: root wrote it
                  return controlToPutBack(*mirror, &control) ? 2 : 0;
              }),
              0);
    uint8_t control = 0;
    EXPECT_TRUE(controlToPutBack(*open(false), &control));
    EXPECT_EQ(control, 0x0C);
}
