#include "lptwatch/parportini.h"
#include "tests/lptwatch/lptfixture.h"
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QComboBox>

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
    ASSERT_EQ(platform.messages.size(), 1);   // the two windows' saves are told once
    EXPECT_TRUE(platform.messages.value(0).contains(QDir::toNativeSeparators(path)))
        << platform.messages.value(0).toStdString();
    EXPECT_TRUE(platform.messages.value(0).contains(QStringLiteral("UTF-16"))) << platform.messages.value(0).toStdString();
}

// Saved as UTF-16 with its byte-order mark (Notepad's "Unicode"), in either
// byte order: read by its mark, and written back in that encoding alone.
TEST_F(LptWatchTest, AUtf16FileIsReadByItsMarkAndWrittenBackAsItCame) {
    const QString text = QStringLiteral("; Gr\u00FC\u00DFe\r\n[misc]\r\nHighColor=12632256\r\nSampleRate=3\r\n");
    const QString path = QDir(iniDir.path()).filePath(QStringLiteral("parport.ini"));
    for (const bool big : {false, true}) {
        const QByteArray mark = big ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
        const auto encode = [big](const QString& s) {
            QStringEncoder encoder(big ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE);
            return QByteArray(encoder(s));
        };
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(mark + encode(text));
        }
        createWindows();
        EXPECT_EQ(monitor->highColor(), 12632256u) << big;
        EXPECT_EQ(monitor->SampleRate->currentIndex(), 3) << big;
        destroyWindows();
        EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.value(0).toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_TRUE(bytes.startsWith(mark)) << big;
        const QString back = QStringDecoder(big ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE)(bytes.mid(2));
        EXPECT_EQ(bytes, mark + encode(back)) << big;   // nothing appended in another encoding
        // Its keys in place, the missing ones after them.
        EXPECT_TRUE(back.startsWith(QStringLiteral("; Gr\u00FC\u00DFe\r\n[misc]\r\nHighColor=12632256\r\n"
                                                   "SampleRate=3\r\nLowColor=65280\r\n")))
            << back.toStdString();
        EXPECT_TRUE(back.endsWith(QStringLiteral("SampleBlink=0\r\nBitSetLeft=200\r\nBitSetTop=108\r\n")))
            << back.toStdString();
    }
}

// One stray NUL in an otherwise plain file is named where it is, not taken
// for UTF-16; the file is kept, and the operator told once.
TEST_F(LptWatchTest, AStrayNulIsNamedWhereItIs) {
    const QByteArray bytes("[misc]\nBeeps=4\n; x\0y\n", 21);
    const QString path = QDir(iniDir.path()).filePath(QStringLiteral("parport.ini"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    createWindows();
    EXPECT_EQ(monitor->beepMask(), 4);
    destroyWindows();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    ASSERT_EQ(platform.messages.size(), 1) << platform.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(platform.messages.first(),
              ParportIni::writeFailure(QStringLiteral("it holds a NUL byte (line 3, byte 19), which is no text")));
}
