/*
 * Tests how the monitor and the Bit Setter read and write parport.ini: defaults for a missing
 * file, and values taken only from the [misc] section. It also covers the rewrite at program end,
 * which keeps other sections, unknown keys, key order, line ends and raw bytes. On a full disk the
 * old file must stay whole, and a rewritten file keeps its owner, group and mode. Settings are
 * read when the windows are created and written when destroyWindows destroys them.
 */
#include "lptwatch/clickpanel.h"
#include "lptwatch/colordrop.h"
#include "lptwatch/parportini.h"
#include "tests/lptwatch/lptfixture.h"
#include "tests/support/fulldisk.h"
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>

TEST_F(LptWatchTest, MissingFileGivesTheDefaults) {
    createWindows();
    // Colours are stored as integers, and the boxes name them from their list: 255 shows as Red
    // and 65280 as Lime.
    EXPECT_EQ(monitor->highColor(), 255u);
    EXPECT_EQ(monitor->lowColor(), 65280u);
    EXPECT_EQ(monitor->HighColorBox->currentText(), "Red");
    EXPECT_EQ(monitor->LowColorBox->currentText(), "Lime");
    EXPECT_EQ(monitor->pos(), QPoint(298, 174));
    EXPECT_EQ(monitor->ConType->currentIndex(), 0);
    EXPECT_EQ(monitor->SampleRate->currentIndex(), 0);
    EXPECT_EQ(monitor->beepMask(), 0);
    EXPECT_FALSE(monitor->OnTop->isChecked());
    EXPECT_FALSE(monitor->DisableCon->isChecked());
    EXPECT_FALSE(monitor->SampleBlink->isChecked());
    EXPECT_EQ(monitor->ActivePage(), "Main");
    EXPECT_EQ(bitSetter->pos(), QPoint(200, 108));
}

TEST_F(LptWatchTest, SettingsAreReadFromTheMiscSection) {
    // Beeps in [other] is ignored. In [misc], Left=abc is not a number and LowColor=123 is not in
    // the colour list, so both keep their defaults; SampleRate=3 selects 500 ms, and DisableCon=2
    // still counts as set.
    writeIni("[other]\nBeeps=2\n\n[misc]\nHighColor=12632256\nLowColor=123\nBeeps=5\n"
             "Left=abc\nSampleRate=3\nDisableCon=2\nOnTop=1\n");
    createWindows();
    EXPECT_EQ(monitor->HighColorBox->currentText(), "Silver");
    EXPECT_EQ(monitor->highColor(), 0xC0C0C0u);
    EXPECT_EQ(monitor->lowColor(), 65280u);   // no colour of the list: ignored
    EXPECT_EQ(monitor->beepMask(), 5);
    EXPECT_EQ(monitor->BeepPanel[0]->text(), "Yes");
    EXPECT_EQ(monitor->BeepPanel[1]->text(), "No");
    EXPECT_EQ(monitor->BeepPanel[2]->text(), "Yes");
    EXPECT_EQ(monitor->pos().x(), 298);     // unreadable number: default
    EXPECT_TRUE(monitor->Timer1->isActive());
    EXPECT_EQ(monitor->Timer1->interval(), 500);
    EXPECT_TRUE(monitor->connectorDisabled());
    EXPECT_TRUE(monitor->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(LptWatchTest, SettingsAreWrittenInTableOrderAtProgramEnd) {
    createWindows();
    monitor->move(10, 20);
    // Port is written in decimal, so 0x378 becomes 888, and Beeps=2 comes from toggling row 1
    // alone.
    monitor->Port1LabelClick();               // 0x378
    monitor->Panel10Click(monitor->BeepPanel[1]);
    monitor->SampleBlink->setChecked(true);
    destroyWindows();
    EXPECT_EQ(iniText(),
              "[misc]\nHighColor=255\nLowColor=65280\nLeft=10\nTop=20\nPort=888\nConnector=0\n"
              "SampleRate=0\nBeeps=2\nOnTop=0\nDisableCon=0\nSampleBlink=1\n"
              "BitSetLeft=200\nBitSetTop=108\n");
}

TEST_F(LptWatchTest, RewritingKeepsOtherSectionsUnknownKeysAndKeyOrder) {
    // Existing keys keep their place and value; missing keys are added after them, before the
    // blank line that ends [misc].
    writeIni("; lptwatch\n[misc]\nBeeps=4\nMine=keep\nHighColor=16711680\n\n[other]\nx=1\n");
    createWindows();
    destroyWindows();
    const QString text = iniText();
    EXPECT_TRUE(text.startsWith("; lptwatch\n[misc]\nBeeps=4\nMine=keep\nHighColor=16711680\nLowColor=65280\n"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("BitSetTop=108\n\n[other]\nx=1\n")) << text.toStdString();
}

namespace {

// An unreadable file gives an empty byte array.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// A parport.ini the operator wrote on Windows: comments in Windows-1252,
// CR LF line ends, a last line without one. Lines lptwatch does not own
// come back byte for byte; its own keys take the file's line end.
TEST_F(LptWatchTest, LinesItDoesNotOwnStayByteForByte) {
    const QString ini = ParportIni::path();
    // The file is written as raw bytes, not as text; the last line of [other] has no line end and
    // must come back without one.
    writeBytes(ini, "; Einstellungen f\xfcr die Fr\xe4se\r\n[misc]\r\nBeeps=4\r\n; \xa9 1999\r\nMine=\xe4\r\n"
                    "\r\n[other]\r\nx=\xe9t\xe9");
    createWindows();
    destroyWindows();
    const QByteArray now = readBytes(ini);
    EXPECT_TRUE(now.startsWith("; Einstellungen f\xfcr die Fr\xe4se\r\n[misc]\r\nBeeps=4\r\n; \xa9 1999\r\n"
                               "Mine=\xe4\r\nHighColor=255\r\nLowColor=65280\r\n"))
        << now.toStdString();
    EXPECT_TRUE(now.endsWith("BitSetTop=108\r\n\r\n[other]\r\nx=\xe9t\xe9")) << now.toStdString();
    // Every line feed in the result belongs to a CR LF pair, so no key was written with a bare LF.
    EXPECT_EQ(now.count("\n"), now.count("\r\n"));
}

// On a disk that is full the old file stays whole and the operator is told
// why.
TEST_F(LptWatchTest, AFileTheDiskRefusesIsKeptWhole) {
    const QByteArray old = "[misc]\nBeeps=4\nHighColor=255\n";
    // The expected error is ENOSPC when disk.mounted() is true and EFBIG otherwise; both saves
    // happen inside whileFull.
    FullDisk disk(iniDir.path());
    const QString ini = ParportIni::path();
    writeBytes(ini, old);
    createWindows();
    disk.whileFull([&] {
        destroyWindows();
        EXPECT_EQ(readBytes(ini), old);
        // The monitor's save and the Bit Setter's fail alike: told once.
        ASSERT_EQ(platform.messages.size(), 1);
        EXPECT_EQ(platform.messages.first(),
                  ParportIni::writeFailure(QString::fromLocal8Bit(std::strerror(disk.mounted() ? ENOSPC : EFBIG))));
    });
}

// Written by root, a file of another user and group stays theirs.
TEST_F(LptWatchTest, AReplacedFileKeepsItsOwnerGroupAndMode) {
    // Only root can give the file to uid 1234 and gid 7, so other users skip the test. The content
    // must differ afterwards, which shows the file was really rewritten.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const QByteArray old = "[misc]\nBeeps=4\n";
    const QString ini = ParportIni::path();
    writeBytes(ini, old);
    ASSERT_EQ(::chown(QFile::encodeName(ini).constData(), 1234, 7), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0664), 0);
    createWindows();
    destroyWindows();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(ini).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 7u);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_NE(readBytes(ini), old);
}
