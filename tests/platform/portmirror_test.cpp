#include "platform/portbackend/portbackend.h"
#include "platform/portbackend/portmirror.h"
#include "tests/support/doubles.h"
#include <QFile>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

// The mirror of a real port as the claims and a watcher rely on it. The
// run's virtual-port folder holds the files; each test removes its own.
namespace {

class PortMirrorTest : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(QString::fromStdString(portMirrorPath(base))); }
    void TearDown() override { QFile::remove(QString::fromStdString(portMirrorPath(base))); }
    const uint16_t base = 0x278;
};

TEST_F(PortMirrorTest, AClaimPutsBackOnlyAControlValueOneOfOurProgramsWrote) {
    auto mirror = PortMirror::open(base, true);
    ASSERT_TRUE(mirror);
    uint8_t value = 0xEE;
    // A fresh mirror (a new login): nobody wrote anything, nothing goes back.
    EXPECT_FALSE(controlToPutBack(*mirror, &value));

    // A data write (a jog) and a status read say nothing of the control lines.
    mirror->record(0, 0x05);
    mirror->record(1, 0xD8);
    EXPECT_EQ(mirror->known(), 0x03);
    EXPECT_FALSE(controlToPutBack(*mirror, &value));
    EXPECT_EQ(value, 0xEE);

    mirror->record(2, 0x08);   // the hot wire switched
    ASSERT_TRUE(controlToPutBack(*mirror, &value));
    EXPECT_EQ(value, 0x08);
    mirror->record(2, 0x00);   // a written 0 is a value like any other
    ASSERT_TRUE(controlToPutBack(*mirror, &value));
    EXPECT_EQ(value, 0x00);

    // Another program drove the port: what we knew is no longer so.
    mirror->forget();
    EXPECT_EQ(mirror->known(), 0);
    EXPECT_FALSE(controlToPutBack(*mirror, &value));
}

TEST_F(PortMirrorTest, ANewHolderHasReadNoStatusButKeepsTheLinesOurProgramsWrote) {
    auto mirror = PortMirror::open(base, true);
    ASSERT_TRUE(mirror);
    mirror->record(0, 0x11);
    mirror->record(1, 0xD8);
    mirror->record(2, 0x04);
    mirror->setHolder(::getppid(), "wirebench");
    EXPECT_EQ(mirror->known(), 0x05);
    EXPECT_EQ(readPortMirror(base).known, 0x05);
    EXPECT_EQ(readPortMirror(base).regs[2], 0x04);
}

TEST_F(PortMirrorTest, AHolderCountsOnlyWhileThatVeryProcessLives) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    auto mirror = PortMirror::open(base, true);
    ASSERT_TRUE(mirror);
    mirror->setHolder(child, "wirebench");
    auto watcher = PortMirror::open(base, false);
    ASSERT_TRUE(watcher);
    EXPECT_EQ(watcher->otherHolder(), child);
    EXPECT_EQ(readPortMirror(base).holderPid, child);

    // Killed (kill -9): the mirror still names it, but nobody holds the port.
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(watcher->otherHolder(), 0);
    EXPECT_EQ(readPortMirror(base).holderPid, 0);
    EXPECT_EQ(processStartTime(child), 0u);
}

TEST_F(PortMirrorTest, AProcessNumberGivenToAnotherProgramIsNotTakenForTheHolder) {
    auto mirror = PortMirror::open(base, true);
    ASSERT_TRUE(mirror);
    mirror->setHolder(::getppid(), "wirebench");
    ASSERT_EQ(mirror->otherHolder(), ::getppid());
    // The same number with another start time: the process that held the
    // port ended and its number now belongs to another.
    QFile file(QString::fromStdString(portMirrorPath(base)));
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
    EXPECT_EQ(readPortMirror(base).holderPid, 0);
}

}  // namespace
