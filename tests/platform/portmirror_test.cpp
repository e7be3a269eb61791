#include "platform/portbackend/portbackend.h"
#include "platform/portbackend/portmirror.h"
#include "tests/support/doubles.h"
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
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
