#include "platform/filesave/stagedfile.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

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
