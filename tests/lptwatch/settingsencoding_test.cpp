#include "lptwatch/parportini.h"
#include "tests/lptwatch/lptfixture.h"
#include <QDir>
#include <QFile>

// parport.ini saved as UTF-16 without its byte-order mark: read as text it
// holds no key, and lptwatch's write at program end must not turn it into
// a file of two encodings.
TEST_F(LptWatchTest, AFileOfUtf16WithoutItsMarkIsKeptAsItIs) {
    const QString text = QStringLiteral("[misc]\r\nBeeps=5\r\n");
    QByteArray bytes;
    for (const QChar c : text) bytes += QByteArray(1, char(c.unicode())) + QByteArray(1, '\0');
    const QString path = QDir(iniDir.path()).filePath(QStringLiteral("parport.ini"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    createWindows();
    EXPECT_EQ(monitor->beepMask(), 0);   // nothing read: the defaults
    destroyWindows();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_FALSE(platform.messages.isEmpty());
    EXPECT_TRUE(platform.messages.value(0).contains(QDir::toNativeSeparators(path)))
        << platform.messages.value(0).toStdString();
    EXPECT_TRUE(platform.messages.value(0).contains(QStringLiteral("UTF-16"))) << platform.messages.value(0).toStdString();
}
