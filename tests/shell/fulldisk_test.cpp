// Every writer of wirebench tried on a filesystem that has run out: the old
// file stays whole, the report names the file, and nothing that was to
// follow the save happens.
#include "cutgen/datinfo.h"
#include "cutgen/winggenerator.h"
#include "machine/machinestate.h"
#include "machine/setupwindow.h"
#include "motion/homecontrol.h"
#include "motion/waypointeditor.h"
#include "platform/asxtoolbar.h"
#include "platform/runtimeerror.h"
#include "scripts/scriptwindow.h"
#include "shell/cutfilecommands.h"
#include "shell/noteswindow.h"
#include "tests/shell/cutcycle.h"
#include "tests/support/fulldisk.h"
#include "tests/support/operatorclick.h"
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>

namespace {

// This is the same record a fresh installation has, at 4000 steps per inch. The setup row writes
// it so that Done has a file to replace.
const QByteArray kDefaultSettings =
    "0,#TRUE#,#FALSE#,\"0\",0,\"0\",\"0\",\"4000\",\"300\",\"300\",\"Pin 2\",\"Pin 3\",\"Pin 4\","
    "\"Pin 5\",\"Pin 6\",\"Pin 7\",\"Pin 8\",\"Pin 9\",\"Not Used\",\"378h\",#TRUE#,#FALSE#,1,0,0,0,0,"
    "\"0\"\r\n";

// One writer under test. arrange runs with room on the disk; save runs while the disk is full;
// kept lists the files compared byte for byte afterwards. named is resolved against the program
// folder unless it is absolute.
struct Row {
        const char* writer;
        std::function<void()> arrange;   // the old files, and the window as the operator left it
        std::function<void()> save;      // what the operator does
        QStringList kept;                // files that must stay as they were
        QString named;                   // the file the report names
        std::function<void()> nothingFollowed;
};

class FullDiskTest : public CutCycleTest {
protected:
    // FullDisk is made over the program folder before CutCycleTest::SetUp writes the cut-file
    // templates there.
    void SetUp() override {
        ASSERT_TRUE(profiles.isValid());
        // The program folder is the filesystem that runs out.
        disk = std::make_unique<FullDisk>(folder.path());
        CutCycleTest::SetUp();
        const QByteArray profile = "0 0\r\n.5 0\r\n1 .1\r\n";
        for (const char* side : {"left.dat", "right.dat"}) {
            QFile f(profiles.filePath(QString::fromLatin1(side)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(profile);
        }
        // Every row starts from 4000 steps per inch, which the setup row checks after its refused
        // Done.
        ms().Values.StepsPerInch = 4000;
    }
    // The base TearDown first restores the old current directory, then the full disk is released.
    void TearDown() override {
        CutCycleTest::TearDown();
        disk.reset();
    }
    // The messages shown, as one text to search.
    QString shown() const { return dialogs.messages().join(QLatin1Char('\n')); }
    QString profile(const char* side) const { return profiles.filePath(QString::fromLatin1(side)); }

    // Each writer of the program as the operator starts it.
    std::vector<Row> writers();

    QTemporaryDir profiles;   // on a filesystem with room
    std::unique_ptr<FullDisk> disk;
};


std::vector<Row> FullDiskTest::writers() {
    const QString saved = QStringLiteral("panel.ct1");
    return {
        {"settings.txt, Machine Setup's Done",
         [this] {
             writeProgramFile(QStringLiteral("settings.txt"), kDefaultSettings);
             // The steps are changed to 2000, so a refused Done must leave the state at 4000 and
             // keep the window open.
             setupWindow()->showForm();
             setupWindow()->steps_per_inch->setText(QStringLiteral("2000"));
         },
         [] { EXPECT_TRUE(clickAsOperator(setupWindow()->asxToolbar1->buttonWidget(2))); },
         {QStringLiteral("settings.txt")}, QStringLiteral("settings.txt"),
         [] {
             EXPECT_EQ(ms().Values.StepsPerInch, 4000);
             EXPECT_TRUE(setupWindow()->isFormVisible());
         }},
        {"waypoint.txt, the waypoint editor's Done",
         [this] {
             writeProgramFile(QStringLiteral("waypoint.txt"), "1,3,2,4,0,0,0,0\r\n");
             ms().Way.WayPoint1 = AxisPosition{1, 2, 3, 4};
             SetHome();
             SetWayPoint1();
             waypointEditor()->Form_Activate();
             waypointEditor()->Reset();
         },
         [] { waypointEditor()->asxToolbar1->ButtonClick(3); },
         {QStringLiteral("waypoint.txt")}, QStringLiteral("waypoint.txt"),
         [] { EXPECT_EQ(ms().Way.WayPoint1.X1, 1.0f); }},
        {"a note, Notes' Save",
         [this] {
             writeProgramFile(QStringLiteral("shop.kxn"), "\"foam grades\"\r\n");
             notesWindow()->showForm();
             notesWindow()->RichTextBox1->setPlainText(QStringLiteral("new grades"));
             dialogs.files = {path(QStringLiteral("shop.kxn"))};
         },
         [] { notesWindow()->asxToolbar1_ButtonClick(4); },
         {QStringLiteral("shop.kxn")}, QStringLiteral("shop.kxn"),
         [] { EXPECT_EQ(notesWindow()->RichTextBox1->toPlainText(), QStringLiteral("new grades")); }},
        {"a script, Cutting Scripts' Save",
         [this] {
             writeProgramFile(QStringLiteral("rib.txt"), "pause,1\r\n");
             scriptWindow()->showForm();
             scriptWindow()->List1->addItem(QStringLiteral("move,x,back,3"));
             dialogs.files = {path(QStringLiteral("rib.txt"))};
         },
         [] { scriptWindow()->asxToolbar1_ButtonClick(2); },
         {QStringLiteral("rib.txt")}, QStringLiteral("rib.txt"), [] {}},
        {"a saved cut-file set, Save a Cut File",
         [this, saved] {
             // The set is saved in the program folder itself. The load row below reuses panel.ct1
             // and panel.ct2 from this row, because rows run in order and files persist between
             // them.
             writeProgramFile(QStringLiteral("cut.ct1"), "1\r\n");
             writeProgramFile(QStringLiteral("panel.ct1"), "9\r\n");
             writeProgramFile(QStringLiteral("panel.ct2"), "1\r\n");
             writeProgramFile(QStringLiteral("panel.ct3"), "\"a\",\"b\",2,2\r\n");
             dialogs.files = {path(saved)};
         },
         [] { SaveCutFile(); },
         {QStringLiteral("panel.ct1"), QStringLiteral("panel.ct2"), QStringLiteral("panel.ct3")},
         QStringLiteral("panel.ct1"), [] {}},
        {"the working set, Load a Cut File",
         [this, saved] {
             writeProgramFile(QStringLiteral("cut.ct1"), "5\r\n");
             writeProgramFile(QStringLiteral("cut_cnt.ct2"), "1\r\n0\r\n");
             // Only panel.ct3 is written here. It points at the profiles on the folder with room,
             // so load gets past its checks and fails only on writing cut.ct1.
             writeProgramFile(QStringLiteral("panel.ct3"),
                              QStringLiteral("\"%1\",\"%2\",2,2\r\n").arg(profile("left.dat"), profile("right.dat")).toUtf8());
             dialogs.files = {path(saved)};
             ms().Delays.DelayPointCount = 0;
         },
         [] { LoadCutFile(); },
         {QStringLiteral("cut.ct1"), QStringLiteral("cut_cnt.ct2"), QStringLiteral("datinfo.ct3")},
         QStringLiteral("cut.ct1"),
         [this] {
             EXPECT_FALSE(shown().contains(QStringLiteral("loaded successfully")));
             EXPECT_EQ(ms().Delays.DelayPointCount, 0);
         }},
        {"the generator's backups, Generate",
         [this] {
             // The backups go to the current folder: here the full one.
             writeProgramFile(QStringLiteral("cut.ct1"), "5\r\n");
             // The current directory is moved to the program folder, so the generator's backup
             // hold1 is the first write that the full disk refuses. nothingFollowed moves it back.
             QDir::setCurrent(folder.path());
             wingGenerator()->showForm();
             wingGenerator()->Text1->setText(profile("left.dat"));
             wingGenerator()->Text2->setText(profile("right.dat"));
             wingGenerator()->Text6->setText(QStringLiteral("10"));
             wingGenerator()->Text7->setText(QStringLiteral("10"));
         },
         [] { wingGenerator()->asxToolbar1_ButtonClick(1); },
         {QStringLiteral("cut.ct1"), QStringLiteral("cut_cnt.ct2"), QStringLiteral("datinfo.ct3")},
         QStringLiteral("hold1"),
         [this] {
             EXPECT_EQ(dialogs.messages().size(), 1) << shown().toStdString();
             QDir::setCurrent(cwd.path());
         }},
        {"the working set, the generator's reset",
         [this] {
             // With backups going to the folder that has room, the refusal expected depends on the
             // disk. A mounted disk refuses datinfo.ct3, while a file-size limit refuses the
             // backup hold1 first.
             QDir::setCurrent(cwd.path());
             wingGenerator()->showForm();
             wingGenerator()->Text1->setText(profile("left.dat"));
             wingGenerator()->Text2->setText(profile("right.dat"));
         },
         [] { wingGenerator()->asxToolbar1_ButtonClick(1); },
         {QStringLiteral("cut.ct1"), QStringLiteral("cut_cnt.ct2"), QStringLiteral("datinfo.ct3")},
         // Under a file-size limit the backups are refused first.
         disk->mounted() ? QStringLiteral("datinfo.ct3") : cwd.filePath(QStringLiteral("hold1")),
         [this] {
             // Refused before it changed anything: the report alone, and no
             // backup left behind.
             EXPECT_EQ(dialogs.messages().size(), 1) << shown().toStdString();
             // The current folder is still empty, so a failed generation removes any backups it
             // made.
             EXPECT_TRUE(QDir(cwd.path()).entryList(QDir::Files).isEmpty());
         }},
        {"datinfo.ct3, the DAT Information record",
         [] {},
         [this] {
             try {
                 // writeDatInfo is called directly, and its RuntimeError is shown as a message so
                 // the same refusal check can find it.
                 writeDatInfo(path(QStringLiteral("datinfo.ct3")), DatInfoRecord{});
             } catch (const RuntimeError& e) {
                 dialogs.message(e.description(), {}, Dialogs::Icon::None);
             }
         },
         {QStringLiteral("datinfo.ct3")}, QStringLiteral("datinfo.ct3"), [] {}},
    };
}

TEST_F(FullDiskTest, EveryWriterKeepsTheOldFileWholeAndNamesIt) {
    for (const Row& row : writers()) {
        SCOPED_TRACE(row.writer);
        dialogs.shown.clear();
        row.arrange();
        QList<QByteArray> before;
        for (const QString& name : row.kept) before << readProgramFile(name);
        // Only save and the checks run while the disk is full; arrange and the snapshot of kept
        // files run with room.
        disk->whileFull([&] {
            row.save();
            // Relative names are files in the program folder; an absolute name, such as hold1 in
            // the current folder, is used as is.
            const QString named = QFileInfo(row.named).isAbsolute() ? row.named : path(row.named);
            EXPECT_TRUE(shown().contains(disk->refusalOf(named))) << shown().toStdString();
            for (int i = 0; i < row.kept.size(); ++i)
                EXPECT_EQ(readProgramFile(row.kept[i]), before[i]) << row.kept[i].toStdString();
            row.nothingFollowed();
        });
        // Unloading all forms gives the next row fresh windows.
        unloadAllForms();
    }
}

// Root (the direct port's case) saving an operator's files leaves them the
// operator's, so the operator can still save them afterwards.
TEST_F(FullDiskTest, EveryReplacedFileKeepsItsOwnerGroupAndMode) {
    // chown to another user needs root, so the test is skipped otherwise.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const uid_t operatorUid = 1234;
    const gid_t lpGroup = 7;
    const mode_t shared = 0664;
    for (const Row& row : writers()) {
        SCOPED_TRACE(row.writer);
        dialogs.shown.clear();
        row.arrange();
        for (const QString& name : row.kept) {
            const QByteArray file = QFile::encodeName(path(name));
            ASSERT_EQ(::chown(file.constData(), operatorUid, lpGroup), 0);
            ASSERT_EQ(::chmod(file.constData(), shared), 0);
        }
        // A cut of a few steps, which the small disk has room for.
        ms().Values.StepsPerInch = 4;
        // The save runs with room here. Each replaced file must keep the owner, group and
        // permission bits set above; the mode is masked with 07777 to drop the file-type bits.
        row.save();
        EXPECT_FALSE(shown().contains(QStringLiteral("Error"))) << shown().toStdString();
        for (const QString& name : row.kept) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(path(name)).constData(), &st), 0);
            EXPECT_EQ(st.st_uid, operatorUid) << name.toStdString();
            EXPECT_EQ(st.st_gid, lpGroup) << name.toStdString();
            EXPECT_EQ(st.st_mode & 07777, shared) << name.toStdString();
        }
        unloadAllForms();
        // The backups row changed the current directory, so it is restored before the next row.
        QDir::setCurrent(cwd.path());
    }
}

// A generation that fills the disk part-way has made room with its own
// unfinished records: the old set goes back in their place.
TEST_F(FullDiskTest, AGenerationThatFillsTheDiskPutsTheOldSetBack) {
    if (!disk->mounted()) GTEST_SKIP() << "a disk that fills part-way needs the tmpfs, which only root can mount";
    writeProgramFile(QStringLiteral("cut.ct1"), "7\r\n");
    writeProgramFile(QStringLiteral("cut_cnt.ct2"), "1\r\n");
    const QList<QByteArray> old = workingSet();
    WingGenerator* f = wingGenerator();
    f->showForm();
    f->Text1->setText(profile("left.dat"));
    f->Text2->setText(profile("right.dat"));
    f->Text6->setText(QStringLiteral("10"));
    f->Text7->setText(QStringLiteral("10"));
    // Room for the reset and the DAT Information record, not for the cut.
    disk->whileFull([&] {
        f->asxToolbar1_ButtonClick(1);
        ASSERT_EQ(dialogs.messages().size(), 1) << shown().toStdString();
        EXPECT_TRUE(shown().contains(disk->refusalOf(path(QStringLiteral("cut.ct1"))))) << shown().toStdString();
        EXPECT_EQ(workingSet(), old);
        EXPECT_TRUE(QDir(cwd.path()).entryList(QDir::Files).isEmpty());
    }, 3 * 4096);
}

} // namespace
