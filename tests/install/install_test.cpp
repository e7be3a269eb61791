/*
 * Installs the build with cmake --install into a fresh temporary folder whose name has a blank,
 * then checks the folder it makes. The tests look at four things: the programs and every file
 * under data/ arrive byte for byte, the binaries' library search path is their own folder, and
 * wirebench started from another working folder still reads its settings from beside itself. They
 * also check that a repeated install keeps the operator's files while renewing the program's own,
 * and that the desktop entries point into the folder and pass desktop-file-validate. Each test
 * must call install() before it looks at anything, since root starts empty.
 */
#include "platform/portio.h"
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

// Installs this build the way an operator does and checks the program
// folder it makes, and what a second install over it leaves alone.
namespace {

// WB_SOURCE_DIR comes in at compile time, so this is the source tree's data/ folder, the reference
// every installed copy is compared with.
const QString dataFolder = QStringLiteral(WB_SOURCE_DIR "/data");

// A file that cannot be opened reads as a marker rather than as empty, so an absent installed file
// does not compare equal to an empty shipped one, and the failure message says why.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE here ends only this helper; a failed open is recorded against the test and nothing
// is written.
void writeAll(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(content);
}

// The files of data/, relative to it: what the program ships.
QStringList shippedFiles() {
    // Paths are kept relative to data/ and include subfolders such as icons/, so the same string
    // names both the shipped file and its installed copy.
    QStringList files;
    QDirIterator it(dataFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(dataFolder).relativeFilePath(it.next());
    return files;
}

// Waits for a program to read a file of a folder; false when the program ends
// first or never reads it.
class ReadWatch {
public:
    // The descriptor is non-blocking so that wasRead can drain every queued event and stop when
    // read reports nothing left. IN_ACCESS on the folder reports reads of any file inside it, with
    // that file's name. If inotify_init1 fails, fd_ stays negative, poll ignores it, and
    // waitForRead only times out.
    explicit ReadWatch(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0) inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_ACCESS);
    }
    ~ReadWatch() {
        if (fd_ >= 0) close(fd_);
    }
    // Every pass checks first whether the program has ended, then waits at most 100 ms for events.
    // A crash therefore ends the wait at once, and the whole wait is capped at 60 s.
    bool waitForRead(const QString& name, QProcess& program) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            if (program.waitForFinished(0) || program.state() == QProcess::NotRunning) return false;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 100) > 0 && wasRead(name)) return true;
        }
        return false;
    }

private:
    // Reads until the queue is empty, so events for other files are consumed too. It returns true
    // if any event named the file.
    bool wasRead(const QString& name) {
        // The alignment lets the buffer be cast to inotify_event. Each record takes
        // sizeof(inotify_event) + len bytes, and len is 0 for events on the watched folder itself.
        alignas(inotify_event) char buffer[4096];
        bool seen = false;
        ssize_t n;
        while ((n = read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(at);
                if (e->len > 0 && QFile::decodeName(e->name) == name) seen = true;
                at += sizeof(inotify_event) + e->len;
            }
        }
        return seen;
    }
    // Negative when inotify_init1 failed; the destructor then closes nothing.
    int fd_;
};

// root is a new QTemporaryDir for each test and is removed with it, so no install carries over
// between tests.
class InstallTest : public ::testing::Test {
protected:
    // A blank in the folder's name, as an operator's home folder may have.
    QString prefix() const { return root.filePath(QStringLiteral("my wirebench")); }
    QString installed(const QString& name) const { return QDir(prefix()).filePath(name); }

    // Merged output channels put cmake's errors and normal output in the one text shown when the
    // exit code is not 0. The install is given up to 120 s.
    void install() {
        QProcess cmake;
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral(WB_CMAKE),
                    {QStringLiteral("--install"), QStringLiteral(WB_BUILD_DIR),
                     QStringLiteral("--prefix"), prefix()});
        ASSERT_TRUE(cmake.waitForFinished(120000));
        ASSERT_EQ(cmake.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(cmake.exitCode(), 0) << cmake.readAll().toStdString();
    }

    QTemporaryDir root;
};

// Checks that both programs are executable files and that every shipped file matches. It then
// checks the search path and loads the installed port library directly by its path.
TEST_F(InstallTest, LaysOutAProgramFolderThatFindsItsLibraryInside) {
    install();
    for (const char* program : {"wirebench", "lptwatch"}) {
        QFileInfo info(installed(QString::fromLatin1(program)));
        EXPECT_TRUE(info.isFile() && info.isExecutable()) << program;
    }
    for (const QString& f : shippedFiles())
        EXPECT_EQ(readAll(installed(f)), readAll(QDir(dataFolder).filePath(f))) << f.toStdString();

    // The programs' search path is their own folder, wherever it is put.
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), installed(QStringLiteral("wirebench"))});
    ASSERT_TRUE(readelf.waitForFinished(60000));
    // readelf -d prints the RPATH/RUNPATH value in brackets, so "[$ORIGIN]" means the whole search
    // path is the binary's own folder.
    EXPECT_TRUE(readelf.readAllStandardOutput().contains("[$ORIGIN]"));

    // The installed library is the port library, answering on its own.
    ASSERT_TRUE(QFile::exists(installed(QStringLiteral("libzeph.so"))));
    // Loaded by its full installed path. The test expects port 378h to report the "virtual"
    // backend.
    ZephPortIo io(installed(QStringLiteral("libzeph.so")));
    EXPECT_EQ(io.backendName(0x378), QStringLiteral("virtual"));
}

// Writes a settings file into the install folder and starts wirebench from an unrelated working
// folder. It passes only if the program reads that file and is still running afterwards.
TEST_F(InstallTest, InstalledWirebenchReadsTheSettingsInItsOwnFolder) {
    install();
    writeAll(installed(QStringLiteral("settings.txt")),
             "0,#TRUE#,#FALSE#,\"0\",0,\"0\",\"0\",\"4000\",\"300\",\"300\",\"Pin 2\",\"Pin 3\","
             "\"Pin 4\",\"Pin 5\",\"Pin 6\",\"Pin 7\",\"Pin 8\",\"Pin 9\",\"Not Used\",\"378h\","
             "#TRUE#,#FALSE#,1,0,0,0,0,\"0\"\r\n");
    // Started from elsewhere, as a desktop menu or another shell would.
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("elsewhere")));
    // Created before the program starts so its first read of settings.txt cannot be missed.
    ReadWatch watch(prefix());

    QProcess wirebench;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window open without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    wirebench.setProcessEnvironment(env);
    wirebench.setWorkingDirectory(root.filePath(QStringLiteral("elsewhere")));
    wirebench.setProcessChannelMode(QProcess::MergedChannels);
    wirebench.start(installed(QStringLiteral("wirebench")), {});
    ASSERT_TRUE(wirebench.waitForStarted(60000));

    // Whether it is still running is taken before kill, which ends the program in every case so
    // that no process outlives the test.
    const bool read = watch.waitForRead(QStringLiteral("settings.txt"), wirebench);
    const bool stillRunning = wirebench.state() == QProcess::Running;
    wirebench.kill();
    wirebench.waitForFinished(60000);
    EXPECT_TRUE(read) << wirebench.readAll().toStdString();
    EXPECT_TRUE(stillRunning);
}

// Operator files, including names with blanks and several extensions, are planted after the first
// install. Program files are overwritten with other text. A second install must leave the first
// kind as written and restore the second from data/.
TEST_F(InstallTest, SecondInstallKeepsTheOperatorsFilesAndRenewsTheProgramsOwn) {
    install();
    const QStringList operatorFiles = {
        QStringLiteral("settings.txt"),     QStringLiteral("waypoint.txt"),
        QStringLiteral("cut.ct1"),          QStringLiteral("cut_cnt.ct2"),
        QStringLiteral("datinfo.ct3"),      QStringLiteral("wirebench-links.ini"),
        QStringLiteral("zeph.conf"),        QStringLiteral("shop notes.kxn"),
        QStringLiteral("cut list.txt"),     QStringLiteral("tip panel.ct1"),
        QStringLiteral("tip panel.ct2"),    QStringLiteral("tip panel.ct3")};
    for (const QString& f : operatorFiles) writeAll(installed(f), "the operator's " + f.toUtf8() + "\r\n");
    const QStringList programFiles = {
        QStringLiteral("temp_cut.txt"),  QStringLiteral("temp_cut_cnt.txt"),
        QStringLiteral("temp_datinfo.txt"), QStringLiteral("cordane-help.html"),
        QStringLiteral("startppt.rtf"),  QStringLiteral("helpscript.rtf"),
        QStringLiteral("icons/wirebench.svg")};
    for (const QString& f : programFiles) writeAll(installed(f), "an older version\r\n");

    install();
    for (const QString& f : operatorFiles)
        EXPECT_EQ(readAll(installed(f)), "the operator's " + f.toUtf8() + "\r\n") << f.toStdString();
    for (const QString& f : programFiles)
        EXPECT_EQ(readAll(installed(f)), readAll(QDir(dataFolder).filePath(f))) << f.toStdString();

    // A working-set file that is gone is put back from the first set.
    ASSERT_TRUE(QFile::remove(installed(QStringLiteral("cut_cnt.ct2"))));
    install();
    EXPECT_EQ(readAll(installed(QStringLiteral("cut_cnt.ct2"))),
              readAll(QDir(dataFolder).filePath(QStringLiteral("cut_cnt.ct2"))));
    EXPECT_EQ(readAll(installed(QStringLiteral("cut.ct1"))), "the operator's cut.ct1\r\n");
}

// Exec is quoted because the prefix contains a blank, while Path and Icon carry the plain absolute
// path. Whole lines are compared, so extra text on a line fails.
TEST_F(InstallTest, DesktopEntriesStartTheInstalledProgramsInTheirFolder) {
    install();
    for (const char* name : {"wirebench", "lptwatch"}) {
        const QString program = QString::fromLatin1(name);
        const QString entry = installed(program + QStringLiteral(".desktop"));
        const QStringList lines = QString::fromUtf8(readAll(entry)).split(QLatin1Char('\n'));
        EXPECT_TRUE(lines.contains(QStringLiteral("Exec=\"%1\"").arg(installed(program)))) << name;
        EXPECT_TRUE(lines.contains(QStringLiteral("Path=%1").arg(prefix()))) << name;
        const QString icon = installed(QStringLiteral("icons/%1.svg").arg(program));
        EXPECT_TRUE(lines.contains(QStringLiteral("Icon=%1").arg(icon))) << name;
        EXPECT_TRUE(QFile::exists(icon)) << name;

        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(QStringLiteral("desktop-file-validate"), {entry});
        // waitForStarted returns false when the tool cannot be found, hence this message.
        ASSERT_TRUE(validate.waitForStarted(60000))
            << "desktop-file-validate is missing: run tools/setup.sh";
        ASSERT_TRUE(validate.waitForFinished(60000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
    }
}

}  // namespace
