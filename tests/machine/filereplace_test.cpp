// Replacing a file the operator may write, in the folders and through the
// names the operator's files really have.
#include "machine/filereplace.h"
#include "platform/runtimeerror.h"
#include "tests/support/otheruser.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A settings.txt anyone may write, in a folder only root may write (as an
// install into /opt leaves it): the operator's save cannot make its new
// copy there, and the message says the folder is why, not the file.
TEST(FileReplaceTest, AWritableFileInAFolderTheOperatorCannotWriteIsRefusedForTheFolder) {
    OtherUser nobody;
    if (!otherUserAvailable(&nobody)) GTEST_SKIP() << "needs root and the user nobody";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString path = dir.filePath(QStringLiteral("settings.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);

    runAsOtherUser(nobody, [&] {
        try {
            replaceFileWhole(path, "new");
            ADD_FAILURE() << "the save was not refused";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), Err::PathFileAccessError);
            EXPECT_EQ(e.description(),
                      QStringLiteral("Path/File access error: could not write %1: the folder %2 refuses the new "
                                     "copy a save makes there before it replaces the file (Permission denied). "
                                     "Let this user create and rename files in that folder, or save somewhere else.")
                          .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(dir.path())));
        }
    });
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("settings.txt")});
}

} // namespace
