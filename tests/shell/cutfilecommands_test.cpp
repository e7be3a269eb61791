/*
 * Tests the load and save commands for cut-file sets. A set is a cut file plus a count file and a
 * DAT-information file that share its base name. Loading copies the set over the program folder's
 * working cut.ct1, cut_cnt.ct2 and datinfo.ct3, and saving copies those three out. Each test
 * queues the name the file dialog returns in dialogs.files, then calls LoadCutFile or SaveCutFile
 * and checks the files, the messages and the delay points. The cases cover the dialog settings,
 * round trips, upper- and lower-case companion names, the order in which missing files are
 * reported, refused names, and failures that must leave every file as it was.
 */
#include "shell/cutfilecommands.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "tests/support/doubles.h"
#include <QDir>
#include <QFile>

namespace {
// Every message has five spaces on each side, and the tests compare whole strings, so the padding
// is part of the expected text.
const QString kCutNotFound =
    QStringLiteral("     Cut File not Found. Try Again or Regenerate the Cut File.     ");
const QString kCountNotFound =
    QStringLiteral("     Count File not Found. Try Again or Regenerate the Cut File.     ");
const QString kInfoNotFound =
    QStringLiteral("     DAT Information File not Found. Try Again or Regenerate the Cut File.     ");
const QString kDatNotFound =
    QStringLiteral("     DAT File not Found. Try Again or copy DAT File to application folder.     ");
const QString kLoaded = QStringLiteral("     Cut Files loaded successfully     ");
} // namespace

class CutFileCommands : public WirebenchTest {
protected:
    // Each test gets a cuts/ folder for saved sets and two two-point profiles. It also gets a
    // working set tagged "working", so a later check can prove the working set was not replaced.
    void SetUp() override {
        WirebenchTest::SetUp();
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("cuts")));
        writeProgramFile(QStringLiteral("left.dat"), "1 0\r\n0 0\r\n");
        writeProgramFile(QStringLiteral("right.dat"), "1 0\r\n0 0\r\n");
        writeWorkingSet("working");
    }
    // Turns a bare name into its path under cuts/; cuts({}) gives the folder itself, which the
    // listing checks use.
    QString cuts(const QString& name) const { return path(QStringLiteral("cuts/") + name); }

    // Only cut.ct1 and datinfo.ct3 carry the tag; the count file is always the same three records,
    // 120, 0 and 250.
    void writeWorkingSet(const QByteArray& tag) {
        writeProgramFile(QStringLiteral("cut.ct1"), tag + " cut");
        writeProgramFile(QStringLiteral("cut_cnt.ct2"), "120\r\n0\r\n250\r\n");
        writeProgramFile(QStringLiteral("datinfo.ct3"), tag + " info");
    }
    // The files come in the order cut, count, info, so one EXPECT_EQ compares a whole set,
    // including the set on disk.
    QList<QByteArray> workingSet() const {
        return {readProgramFile(QStringLiteral("cut.ct1")), readProgramFile(QStringLiteral("cut_cnt.ct2")),
                readProgramFile(QStringLiteral("datinfo.ct3"))};
    }
    // A saved set NAME.ct1/.ct2/.ct3 under cuts/ naming the two profiles.
    void writeSavedSet(const QString& cutName, const QString& left, const QString& right) {
        // Drops the last four characters, so "panel.ct1" gives "cuts/panel" and "PANEL.CT1" gives
        // "cuts/PANEL". The companions are always written with lower-case extensions, which the
        // upper-case test then renames.
        const QString base = QStringLiteral("cuts/") + cutName.left(cutName.size() - 4);
        writeProgramFile(QStringLiteral("cuts/") + cutName, "7\r\n9\r\n");
        // Six count records where the working set has three, so a load that rebuilds delay points
        // from this file gives a result different from the working set's.
        writeProgramFile(base + QStringLiteral(".ct2"), "120\r\n0\r\n250\r\n0\r\n0\r\n400\r\n");
        // The .ct3 record quotes the two profile paths first; load looks for these files, so
        // callers pass real paths unless the profiles don't matter.
        writeProgramFile(base + QStringLiteral(".ct3"),
                         QStringLiteral("\"%1\",\"%2\",10,10\r\n").arg(left, right).toUtf8());
    }
};

// Nothing is queued in dialogs.files, so both dialogs count as cancelled. Exactly two dialogs
// appear, and the working set is untouched. The open dialog is also expected to have
// overwritePrompt set and mustExist cleared.
TEST_F(CutFileCommands, BothDialogsAsTheMainWindowShowsThem) {
    LoadCutFile();
    SaveCutFile();
    ASSERT_EQ(dialogs.shown.size(), 2);   // both cancelled: nothing else shown
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("open"));
    EXPECT_EQ(dialogs.shown[1].kind, QStringLiteral("save"));
    EXPECT_EQ(dialogs.shown[1].request.title, QStringLiteral("Save CUT File"));
    EXPECT_FALSE(dialogs.shown[0].request.title.isEmpty());
    for (const auto& s : dialogs.shown) {
        EXPECT_EQ(s.request.defaultExt, QStringLiteral("ct1"));
        EXPECT_EQ(s.request.initialDir, folder.path());
        EXPECT_TRUE(s.request.fileName.isEmpty());
        EXPECT_TRUE(s.request.overwritePrompt);
        EXPECT_FALSE(s.request.mustExist);
        EXPECT_TRUE(s.request.filter.startsWith(QStringLiteral("CT1 File (*.ct1")));
    }
    EXPECT_EQ(workingSet(), (QList<QByteArray>{"working cut", "120\r\n0\r\n250\r\n", "working info"}));
}

TEST_F(CutFileCommands, LoadCopiesTheSetAndRebuildsTheDelayPoints) {
    writeSavedSet(QStringLiteral("panel.ct1"), path(QStringLiteral("left.dat")), path(QStringLiteral("right.dat")));
    dialogs.files.push_back(cuts(QStringLiteral("panel.ct1")));
    LoadCutFile();
    EXPECT_EQ(dialogs.messages(), QStringList{kLoaded});
    // The three working files must equal the saved files byte for byte.
    EXPECT_EQ(workingSet(), (QList<QByteArray>{readProgramFile(QStringLiteral("cuts/panel.ct1")),
                                               readProgramFile(QStringLiteral("cuts/panel.ct2")),
                                               readProgramFile(QStringLiteral("cuts/panel.ct3"))}));
    // The six-record count file from writeSavedSet is expected to give three delay points, held as
    // the four entries {0, 1, 2, 2}. The info panel reports the same count.
    EXPECT_EQ(ms().Delays.DelayPointCount, 3);
    EXPECT_EQ(ms().Delays.DelayPoints, (std::vector<int32_t>{0, 1, 2, 2}));
    EXPECT_EQ(statusPanel(MainWindowLink::InfoPanel), QStringLiteral("3 Delay Points are currently active"));
}

// Saving under panel.txt still writes panel.ct2 and panel.ct3 beside it, because the base name
// drops the last four characters whatever they are. Loading panel.txt then finds them again.
TEST_F(CutFileCommands, SaveAsPanelTxtIsFoundAgainByLoad) {
    writeProgramFile(QStringLiteral("datinfo.ct3"),
                     QStringLiteral("\"%1\",\"%2\",10,10\r\n")
                         .arg(path(QStringLiteral("left.dat")), path(QStringLiteral("right.dat")))
                         .toUtf8());
    const QList<QByteArray> saved = workingSet();
    dialogs.files.push_back(cuts(QStringLiteral("panel.txt")));
    SaveCutFile();
    // A successful save shows no message, unlike a successful load.
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ((QList<QByteArray>{readProgramFile(QStringLiteral("cuts/panel.txt")),
                                 readProgramFile(QStringLiteral("cuts/panel.ct2")),
                                 readProgramFile(QStringLiteral("cuts/panel.ct3"))}),
              saved);

    // The working set is changed before the load, so only a real copy can make it equal to saved
    // again.
    writeWorkingSet("other");
    dialogs.files.push_back(cuts(QStringLiteral("panel.txt")));
    LoadCutFile();
    EXPECT_EQ(dialogs.messages(), QStringList{kLoaded});
    EXPECT_EQ(workingSet(), saved);
    // The three-record count file saved here gives only two delay-point entries.
    EXPECT_EQ(ms().Delays.DelayPoints, (std::vector<int32_t>{0, 1}));
}

TEST_F(CutFileCommands, UpperCaseSetsAreSavedAndLoadedUnderTheSameNames) {
    // As copied from Windows: PANEL.CT1, PANEL.CT2, PANEL.CT3.
    writeSavedSet(QStringLiteral("PANEL.CT1"), path(QStringLiteral("left.dat")), path(QStringLiteral("right.dat")));
    // writeSavedSet wrote PANEL.ct2 and PANEL.ct3; renaming them gives the all-upper-case set this
    // test is about.
    ASSERT_TRUE(QFile::rename(cuts(QStringLiteral("PANEL.ct2")), cuts(QStringLiteral("PANEL.CT2"))));
    ASSERT_TRUE(QFile::rename(cuts(QStringLiteral("PANEL.ct3")), cuts(QStringLiteral("PANEL.CT3"))));
    dialogs.files.push_back(cuts(QStringLiteral("PANEL.CT1")));
    LoadCutFile();
    EXPECT_EQ(dialogs.messages(), QStringList{kLoaded});
    EXPECT_EQ(workingSet(), (QList<QByteArray>{readProgramFile(QStringLiteral("cuts/PANEL.CT1")),
                                               readProgramFile(QStringLiteral("cuts/PANEL.CT2")),
                                               readProgramFile(QStringLiteral("cuts/PANEL.CT3"))}));

    // A new cut saved over the set replaces its three files and adds none;
    // loading it again gives the new cut whole, never a mix.
    writeProgramFile(QStringLiteral("cut.ct1"), "11\r\n");
    writeProgramFile(QStringLiteral("cut_cnt.ct2"), "1\r\n");
    writeProgramFile(QStringLiteral("datinfo.ct3"),
                     QStringLiteral("\"%1\",\"%2\",4,4\r\n")
                         .arg(path(QStringLiteral("left.dat")), path(QStringLiteral("right.dat")))
                         .toUtf8());
    const QList<QByteArray> newSet = workingSet();
    dialogs.files.push_back(cuts(QStringLiteral("PANEL.CT1")));
    SaveCutFile();
    // The sorted listing holds exactly the three upper-case names. Save therefore wrote over the
    // existing files instead of adding lower-case PANEL.ct2 and PANEL.ct3 beside them.
    EXPECT_EQ(QDir(cuts({})).entryList(QDir::Files, QDir::Name),
              (QStringList{"PANEL.CT1", "PANEL.CT2", "PANEL.CT3"}));
    writeWorkingSet("other");
    // Clears the earlier dialogs so messages() shows only this load's result.
    dialogs.shown.clear();
    dialogs.files.push_back(cuts(QStringLiteral("PANEL.CT1")));
    LoadCutFile();
    EXPECT_EQ(dialogs.messages(), QStringList{kLoaded});
    EXPECT_EQ(workingSet(), newSet);

    // A missing companion is still reported under its own message.
    QFile::remove(cuts(QStringLiteral("PANEL.CT2")));
    dialogs.shown.clear();
    dialogs.files.push_back(cuts(QStringLiteral("PANEL.CT1")));
    LoadCutFile();
    EXPECT_EQ(dialogs.messages(), QStringList{kCountNotFound});
}

// Here the cut file is upper case but its companions are lower case. Load must find them, and save
// must write back under those same names.
TEST_F(CutFileCommands, LowerCaseCompanionsOfAnEarlierSaveAreLoadedAndReplaced) {
    // Saved as WING.CT1 by an earlier version, which wrote WING.ct2 and
    // WING.ct3.
    writeSavedSet(QStringLiteral("WING.CT1"), path(QStringLiteral("left.dat")), path(QStringLiteral("right.dat")));
    dialogs.files.push_back(cuts(QStringLiteral("WING.CT1")));
    LoadCutFile();
    EXPECT_EQ(dialogs.messages(), QStringList{kLoaded});
    writeWorkingSet("new");
    const QList<QByteArray> newSet = workingSet();
    dialogs.files.push_back(cuts(QStringLiteral("WING.CT1")));
    SaveCutFile();
    // No upper-case WING.CT2 or WING.CT3 appears, so save reused the existing lower-case
    // companions.
    EXPECT_EQ(QDir(cuts({})).entryList(QDir::Files, QDir::Name),
              (QStringList{"WING.CT1", "WING.ct2", "WING.ct3"}));
    EXPECT_EQ((QList<QByteArray>{readProgramFile(QStringLiteral("cuts/WING.CT1")),
                                 readProgramFile(QStringLiteral("cuts/WING.ct2")),
                                 readProgramFile(QStringLiteral("cuts/WING.ct3"))}),
              newSet);
}

TEST_F(CutFileCommands, EachMissingFileIsReportedInOrderAndNothingIsCopied) {
    // Delay points are set to a known non-default state, so each failed load can be shown to leave
    // them alone.
    ms().Delays.DelayPoints = {0, 5};
    ms().Delays.DelayPointCount = 1;
    const QString left = path(QStringLiteral("left.dat"));
    const QString right = path(QStringLiteral("right.dat"));
    // The files in the order they are looked for, with the message when the
    // first of them is missing; every later file is missing too, so the
    // order of the checks shows.
    const char* files[] = {"cuts/panel.ct1", "cuts/panel.ct2", "cuts/panel.ct3", "left.dat", "right.dat"};
    const QString messages[] = {kCutNotFound, kCountNotFound, kInfoNotFound, kDatNotFound, kDatNotFound};
    // Each pass deletes the files from index first to the end, so only the earliest missing file
    // can decide the message. For example, first = 2 removes panel.ct3, left.dat and right.dat and
    // expects kInfoNotFound. Both profiles give the same DAT message.
    for (int first = 0; first < 5; ++first) {
        SCOPED_TRACE(files[first]);
        // The previous pass deleted some of these files, so the profiles and the saved set are
        // written again before each pass.
        writeProgramFile(QStringLiteral("left.dat"), "1 0\r\n");
        writeProgramFile(QStringLiteral("right.dat"), "1 0\r\n");
        writeSavedSet(QStringLiteral("panel.ct1"), left, right);
        // ASSERT on remove makes sure every file named really existed before this pass, so the
        // missing one is the one the test meant.
        for (int k = first; k < 5; ++k) ASSERT_TRUE(QFile::remove(path(QString::fromLatin1(files[k]))));
        dialogs.shown.clear();
        dialogs.files.push_back(cuts(QStringLiteral("panel.ct1")));
        LoadCutFile();
        EXPECT_EQ(dialogs.messages(), QStringList{messages[first]});
        EXPECT_EQ(workingSet(), (QList<QByteArray>{"working cut", "120\r\n0\r\n250\r\n", "working info"}));
        EXPECT_EQ(ms().Delays.DelayPoints, (std::vector<int32_t>{0, 5}));
    }
}

TEST_F(CutFileCommands, AnUnreadableDatInformationFileIsReportedByName) {
    ms().Delays.DelayPoints = {0, 5};
    ms().Delays.DelayPointCount = 1;
    // There are two cases: an empty file, and a record that stops after its first field. Both are
    // expected to read past the end of the input. The message must name the full .ct3 path and end
    // with the usual advice.
    for (const QByteArray& info : {QByteArray(), QByteArray("\"left.dat\"\r\n")}) {
        SCOPED_TRACE(info.constData());
        writeSavedSet(QStringLiteral("panel.ct1"), path(QStringLiteral("left.dat")), path(QStringLiteral("right.dat")));
        writeProgramFile(QStringLiteral("cuts/panel.ct3"), info);
        dialogs.shown.clear();
        dialogs.files.push_back(cuts(QStringLiteral("panel.ct1")));
        LoadCutFile();
        ASSERT_EQ(dialogs.messages().size(), 1);
        const QString m = dialogs.messages().front();
        EXPECT_TRUE(m.startsWith(QStringLiteral("     DAT Information File ") + cuts(QStringLiteral("panel.ct3")) +
                                 QStringLiteral(" could not be read: Input past end of file")))
            << m.toStdString();
        EXPECT_TRUE(m.endsWith(QStringLiteral("Regenerate the Cut File.     "))) << m.toStdString();
        EXPECT_EQ(workingSet(), (QList<QByteArray>{"working cut", "120\r\n0\r\n250\r\n", "working info"}));
        EXPECT_EQ(ms().Delays.DelayPoints, (std::vector<int32_t>{0, 5}));
    }
}

// Choosing a .ct2 name to save and a .ct3 name to load gives one padded message each, mentioning
// .ct1. The saved count file and the working set must stay as they were.
TEST_F(CutFileCommands, CompanionNamesAreRefusedForLoadAndSave) {
    writeSavedSet(QStringLiteral("panel.ct1"), path(QStringLiteral("left.dat")), path(QStringLiteral("right.dat")));
    const QByteArray savedCount = readProgramFile(QStringLiteral("cuts/panel.ct2"));
    dialogs.files.push_back(cuts(QStringLiteral("panel.ct2")));
    SaveCutFile();
    dialogs.files.push_back(cuts(QStringLiteral("panel.ct3")));
    LoadCutFile();
    ASSERT_EQ(dialogs.messages().size(), 2);
    for (const QString& m : dialogs.messages()) {
        EXPECT_TRUE(m.startsWith(QStringLiteral("     ")) && m.endsWith(QStringLiteral("     ")));
        EXPECT_TRUE(m.contains(QStringLiteral(".ct1"))) << m.toStdString();
    }
    EXPECT_EQ(readProgramFile(QStringLiteral("cuts/panel.ct2")), savedCount);
    EXPECT_EQ(workingSet(), (QList<QByteArray>{"working cut", "120\r\n0\r\n250\r\n", "working info"}));
}

// Removing the working datinfo.ct3 makes the save fail partway through its inputs. The saved set
// must keep its old cut and count files, and cuts/ must still hold exactly three files.
TEST_F(CutFileCommands, FailedSaveSaysSoAndChangesNothing) {
    writeSavedSet(QStringLiteral("panel.ct1"), QStringLiteral("a"), QStringLiteral("b"));
    const QByteArray oldCut = readProgramFile(QStringLiteral("cuts/panel.ct1"));
    const QByteArray oldCount = readProgramFile(QStringLiteral("cuts/panel.ct2"));
    QFile::remove(path(QStringLiteral("datinfo.ct3")));   // a working file gone
    dialogs.files.push_back(cuts(QStringLiteral("panel.ct1")));
    SaveCutFile();
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString m = dialogs.messages()[0];
    EXPECT_TRUE(m.startsWith(QStringLiteral("     Cut Files not saved: File not found: "))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("datinfo.ct3")));
    EXPECT_EQ(readProgramFile(QStringLiteral("cuts/panel.ct1")), oldCut);
    EXPECT_EQ(readProgramFile(QStringLiteral("cuts/panel.ct2")), oldCount);
    EXPECT_EQ(QDir(path(QStringLiteral("cuts"))).entryList(QDir::Files).size(), 3);
}

TEST_F(CutFileCommands, FailedLoadSaysSoAndKeepsTheWorkingSet) {
    writeSavedSet(QStringLiteral("panel.ct1"), path(QStringLiteral("left.dat")), path(QStringLiteral("right.dat")));
    // The working datinfo.ct3 is made read-only, so the load cannot copy over it.
    QFile::setPermissions(path(QStringLiteral("datinfo.ct3")), QFile::ReadOwner | QFile::ReadGroup);
    dialogs.files.push_back(cuts(QStringLiteral("panel.ct1")));
    LoadCutFile();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("     Cut Files not loaded: ")))
        << dialogs.messages()[0].toStdString();
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("datinfo.ct3 is read-only")));
    EXPECT_EQ(workingSet(), (QList<QByteArray>{"working cut", "120\r\n0\r\n250\r\n", "working info"}));
    // Delay points are not rebuilt after a failed load; the count stays at 0.
    EXPECT_EQ(ms().Delays.DelayPointCount, 0);
}
