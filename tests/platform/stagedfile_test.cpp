#include "platform/filesave/stagedfile.h"
#include "tests/support/fulldisk.h"
#include "tests/support/otheruser.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

// A file made new gets the mode any program's new file gets, 0666 less the
// umask, and finding the umask leaves it as it was.
TEST(StagedFileTest, ANewFileTakesTheUmaskAndLeavesItAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const mode_t before = ::umask(027);
    const QString path = dir.filePath(QStringLiteral("settings.txt"));
    const DiskRefusal refused = replaceWholeFile(path, "\"378h\"\r\n", QFileDevice::Permissions());
    const mode_t after = ::umask(before);
    EXPECT_FALSE(refused) << refused.reason().toStdString();
    EXPECT_EQ(after, mode_t(027));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, mode_t(0640));
}

namespace {

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void put(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

bool isLink(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

QStringList everythingIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// A settings file the operator keeps elsewhere and links into the program
// folder: the save lands in the file the link leads to, staged in that
// file's folder, and the link stays a link.
TEST(StagedFileTest, ASaveThroughSymbolicLinksReplacesTheFileTheyLeadTo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("program"));
    QDir(dir.path()).mkpath(QStringLiteral("kept"));
    const QString program = dir.filePath(QStringLiteral("program"));
    const QString kept = dir.filePath(QStringLiteral("kept"));
    struct Case {
        const char* name;
        QStringList chain;   // link texts, each link made in `program`, the last pointing to the file
        bool fileExists;
    };
    const Case cases[] = {
        {"absolute", {kept + QStringLiteral("/a.txt")}, true},
        {"relative", {QStringLiteral("../kept/b.txt")}, true},
        {"chain", {QStringLiteral("c-hop"), QStringLiteral("../kept/c.txt")}, true},
        {"dangling", {QStringLiteral("../kept/d.txt")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString link = QDir(program).filePath(QString::fromLatin1(c.name));
        QString at = link;
        for (const QString& to : c.chain) {
            ASSERT_EQ(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()), 0);
            at = QDir::isAbsolutePath(to) ? to : QFileInfo(at).dir().filePath(to);
        }
        const QString file = QFileInfo(at).absoluteFilePath();
        if (c.fileExists) put(file, "old");
        const DiskRefusal refused = replaceWholeFile(link, "new", QFileDevice::Permissions());
        EXPECT_FALSE(refused) << refused.reason().toStdString();
        EXPECT_TRUE(isLink(link));
        EXPECT_EQ(contentOf(file), QByteArray("new"));
        EXPECT_EQ(contentOf(link), QByteArray("new"));
    }
    // Nothing staged is left in either folder.
    EXPECT_EQ(everythingIn(kept), (QStringList{"a.txt", "b.txt", "c.txt", "d.txt"}));
    EXPECT_EQ(everythingIn(program), (QStringList{"absolute", "c-hop", "chain", "dangling", "relative"}));

    // A link that leads back to itself is refused, and nothing is written.
    const QString loop = QDir(program).filePath(QStringLiteral("loop"));
    ASSERT_EQ(::symlink("loop", QFile::encodeName(loop).constData()), 0);
    const DiskRefusal looped = replaceWholeFile(loop, "new", QFileDevice::Permissions());
    EXPECT_EQ(looped.error, ELOOP);
    EXPECT_EQ(looped.file, loop);
    EXPECT_TRUE(isLink(loop));
}

// A save makes a new file under the name saved through: a second hard link
// keeps the old content (what the README tells the operator).
TEST(StagedFileTest, AHardLinksOtherNameKeepsTheOldContent) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("settings.txt"));
    const QString other = dir.filePath(QStringLiteral("settings-backup.txt"));
    put(name, "old");
    ASSERT_EQ(::link(QFile::encodeName(name).constData(), QFile::encodeName(other).constData()), 0);
    EXPECT_FALSE(replaceWholeFile(name, "new", QFileDevice::Permissions()));
    EXPECT_EQ(contentOf(name), QByteArray("new"));
    EXPECT_EQ(contentOf(other), QByteArray("old"));
}

// The staged copy's name does not grow with the target's: a file whose
// name takes all the 255 bytes a name may have (about 80 CJK characters)
// is saved over like any other.
TEST(StagedFileTest, AFileWithTheLongestNameIsSavedOver) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString names[] = {QString(251, QLatin1Char('n')) + QStringLiteral(".kxn"),
                             QString(83, QChar(0x7FFC)) + QStringLiteral(".txt")};   // 249 + 4 bytes
    for (const QString& name : names) {
        SCOPED_TRACE(name.size());
        const QString path = dir.filePath(name);
        put(path, "old");
        ASSERT_EQ(contentOf(path), QByteArray("old"));
        const DiskRefusal refused = replaceWholeFile(path, "new", QFileDevice::Permissions());
        EXPECT_FALSE(refused) << refused.reason().toStdString();
        EXPECT_EQ(contentOf(path), QByteArray("new"));
        EXPECT_EQ(everythingIn(dir.path()), QStringList{name});
        QFile::remove(path);
    }
}

namespace {

// An access-control list as the kernel stores it: owner rw, `nobody` rw,
// group r, mask rw, others r.
QByteArray aclLettingWrite(uid_t user) {
    QByteArray acl;
    auto put32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) acl += char((v >> (8 * i)) & 0xFF); };
    auto entry = [&](quint16 tag, quint16 perm, quint32 id) {
        acl += char(tag & 0xFF); acl += char(tag >> 8);
        acl += char(perm & 0xFF); acl += char(perm >> 8);
        put32(id);
    };
    put32(2);
    entry(0x01, 6, 0xFFFFFFFF);
    entry(0x02, 6, user);
    entry(0x04, 4, 0xFFFFFFFF);
    entry(0x10, 6, 0xFFFFFFFF);
    entry(0x20, 4, 0xFFFFFFFF);
    return acl;
}

QByteArray aclOf(const QString& path) {
    QByteArray acl(256, '\0');
    const ssize_t n = ::getxattr(QFile::encodeName(path).constData(), "system.posix_acl_access", acl.data(), acl.size());
    return n < 0 ? QByteArray() : acl.left(n);
}

} // namespace

// Root saves a file whose list lets the operator write it: the list stays,
// and so the operator's next save is still allowed.
TEST(StagedFileTest, AReplacedFileKeepsItsAccessControlList) {
    OtherUser nobody;
    if (!otherUserAvailable(&nobody)) GTEST_SKIP() << "needs root and the user nobody";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FullDisk disk(dir.path());   // a real tmpfs, which keeps lists
    ASSERT_TRUE(disk.mounted());
    const QString path = dir.filePath(QStringLiteral("settings.txt"));
    put(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    const QByteArray acl = aclLettingWrite(nobody.uid);
    if (::setxattr(QFile::encodeName(path).constData(), "system.posix_acl_access", acl.constData(), acl.size(), 0) != 0)
        GTEST_SKIP() << "this filesystem keeps no access-control lists";

    const DiskRefusal byRoot = replaceWholeFile(path, "root's", QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser));
    EXPECT_FALSE(byRoot) << byRoot.reason().toStdString();
    EXPECT_EQ(contentOf(path), QByteArray("root's"));
    EXPECT_EQ(aclOf(path), acl);

    runAsOtherUser(nobody, [&] {
        const DiskRefusal byOperator = replaceWholeFile(path, "the operator's", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_FALSE(byOperator) << byOperator.reason().toStdString();
    });
    EXPECT_EQ(contentOf(path), QByteArray("the operator's"));

    // A file that had no list gets none, though the folder would give its
    // new files one.
    const QString plain = dir.filePath(QStringLiteral("waypoint.txt"));
    put(plain, "old");
    QByteArray folderDefault = acl;
    ASSERT_EQ(::setxattr(QFile::encodeName(dir.path()).constData(), "system.posix_acl_default", folderDefault.constData(),
                         folderDefault.size(), 0), 0);
    EXPECT_FALSE(replaceWholeFile(plain, "new", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(aclOf(plain), QByteArray());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(plain).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, mode_t(0600));
}

// Saves killed part-way leave their staged files; the sweep removes those
// whose writer has gone, and nothing a running copy is writing.
TEST(StagedFileTest, TheSweepRemovesOnlyStagedFilesOfWritersThatAreGone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const QString mark = QStringLiteral(".~wirebench-new-");
    const QString killed = mark + QString::number(gone) + QStringLiteral("-a1B2c3");
    const QString running = mark + QString::number(::getppid()) + QStringLiteral("-a1B2c3");
    // Left by an earlier process that had the id this one has now.
    const QString earlier = mark + QString::number(::getpid()) + QStringLiteral("-Zz9Yy8");
    const QStringList leftAlone = {running,
                                   QStringLiteral("settings.txt.~wirebench-new-a1B2c3"),   // names no writer
                                   mark + QStringLiteral("0-a1B2c3"), mark + QString::number(gone) + QStringLiteral("-a1B2"),
                                   QStringLiteral("settings.txt")};
    for (const QString& name : leftAlone + QStringList{killed, earlier}) put(dir.filePath(name), "x");

    // This process's own: one being written, one kept for a rename to come.
    StagedFile writing(dir.filePath(QStringLiteral("notes.kxn")), QFileDevice::Permissions());
    ASSERT_TRUE(writing.write("half a no"));
    StagedFile toRename(dir.filePath(QStringLiteral("cut.ct1")), QFileDevice::Permissions());
    const QString keptPath = toRename.keep();
    ASSERT_FALSE(keptPath.isEmpty());

    sweepStaleStagedFiles(dir.path());
    QStringList expected = leftAlone + QStringList{QFileInfo(writing.path()).fileName(), QFileInfo(keptPath).fileName()};
    expected.sort();
    EXPECT_EQ(everythingIn(dir.path()), expected);
    EXPECT_TRUE(writing.commit());
    EXPECT_EQ(contentOf(dir.filePath(QStringLiteral("notes.kxn"))), QByteArray("half a no"));
}
