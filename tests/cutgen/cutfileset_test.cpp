#include "cutgen/cutfileset.h"
#include "cutgen/datinfo.h"
#include "platform/runtimeerror.h"
#include "tests/support/doubles.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every rename and unlink the program makes, counted while a test asks,
// with a kill (the process ends on the spot, as under kill -9) before the
// one it names: a shim on the C library's calls, as LD_PRELOAD would put
// it, linked into this test program.
int fileSteps = -1;      // -1: not counting
int killBeforeStep = 0;  // 0: never

void fileStep() {
    if (fileSteps < 0) return;
    if (++fileSteps == killBeforeStep) ::_exit(0);
}

} // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
    fileStep();
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

extern "C" int unlink(const char* name) noexcept {
    fileStep();
    return ::unlinkat(AT_FDCWD, name, 0);
}

class CutFileSetTest : public WirebenchTest {
protected:
    // Every name in the program folder, so a stray temporary file shows.
    QStringList folderNames() const {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    CutFileSet named(const QString& base) const {
        return {path(base + QStringLiteral(".ct1")), path(base + QStringLiteral(".ct2")),
                path(base + QStringLiteral(".ct3"))};
    }
    void writeSet(const QString& base, const QByteArray& tag) {
        writeProgramFile(base + QStringLiteral(".ct1"), tag + " cut");
        writeProgramFile(base + QStringLiteral(".ct2"), tag + " count");
        writeProgramFile(base + QStringLiteral(".ct3"), tag + " info");
    }
    QList<QByteArray> contents(const QString& base) const {
        return {readProgramFile(base + QStringLiteral(".ct1")), readProgramFile(base + QStringLiteral(".ct2")),
                readProgramFile(base + QStringLiteral(".ct3"))};
    }
    static int errorOfCopy(const CutFileSet& from, const CutFileSet& to, QString* description = nullptr) {
        try {
            copyCutFileSet(from, to);
        } catch (const RuntimeError& e) {
            if (description) *description = e.description();
            return e.number();
        }
        return 0;
    }
};

TEST_F(CutFileSetTest, WorkingTemplateAndHoldNames) {
    const CutFileSet w = workingCutFileSet();
    EXPECT_EQ(w.files(), (QList<QString>{path(QStringLiteral("cut.ct1")), path(QStringLiteral("cut_cnt.ct2")),
                                         path(QStringLiteral("datinfo.ct3"))}));
    EXPECT_EQ(templateCutFileSet().files(),
              (QList<QString>{path(QStringLiteral("temp_cut.txt")), path(QStringLiteral("temp_cut_cnt.txt")),
                              path(QStringLiteral("temp_datinfo.txt"))}));
    // The backups carry no folder: they land in the current directory.
    EXPECT_EQ(holdCutFileSet().files(),
              (QList<QString>{QStringLiteral("hold1"), QStringLiteral("hold2"), QStringLiteral("hold3")}));
}

TEST_F(CutFileSetTest, SavedSetNamesDropTheLastFourCharacters) {
    struct Case {
        const char* chosen;
        const char* count;
        const char* info;
    };
    for (const Case& c : {Case{"D:/cuts/panel.ct1", "D:/cuts/panel.ct2", "D:/cuts/panel.ct3"},
                          Case{"/cuts/panel.txt", "/cuts/panel.ct2", "/cuts/panel.ct3"},
                          Case{"/cuts/panel.CT1", "/cuts/panel.CT2", "/cuts/panel.CT3"},
                          Case{"/cuts/PANEL.Ct1", "/cuts/PANEL.Ct2", "/cuts/PANEL.Ct3"},
                          Case{"/cuts/panel.TXT", "/cuts/panel.CT2", "/cuts/panel.CT3"},
                          Case{"/cuts/wing.v2.ct1", "/cuts/wing.v2.ct2", "/cuts/wing.v2.ct3"}}) {
        const CutFileSet s = savedCutFileSet(QString::fromLatin1(c.chosen));
        EXPECT_EQ(s.cut, QString::fromLatin1(c.chosen));
        EXPECT_EQ(s.count, QString::fromLatin1(c.count));
        EXPECT_EQ(s.datInfo, QString::fromLatin1(c.info));
    }
    EXPECT_TRUE(namesACompanion(QStringLiteral("/cuts/panel.ct2")));
    EXPECT_TRUE(namesACompanion(QStringLiteral("/cuts/panel.CT3")));
    EXPECT_FALSE(namesACompanion(QStringLiteral("/cuts/panel.ct1")));
    EXPECT_FALSE(namesACompanion(QStringLiteral("/cuts/panel.txt")));
}

TEST_F(CutFileSetTest, CopyReplacesAllThreeAndLeavesNoTemporaryFile) {
    writeSet(QStringLiteral("cut"), "new");
    writeSet(QStringLiteral("panel"), "old");
    QFile::setPermissions(path(QStringLiteral("panel.ct2")), QFile::ReadOwner | QFile::WriteOwner);
    // Writable by its group only: the copy, run as root, gives the owner no
    // write bit.
    const QFileDevice::Permissions groupWrites = QFile::ReadOwner | QFile::ReadGroup | QFile::WriteGroup;
    QFile::setPermissions(path(QStringLiteral("panel.ct3")), groupWrites);
    copyCutFileSet(named(QStringLiteral("cut")), named(QStringLiteral("panel")));
    EXPECT_EQ(QFile::permissions(path(QStringLiteral("panel.ct3"))) &
                  ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              groupWrites);
    EXPECT_EQ(contents(QStringLiteral("panel")), (QList<QByteArray>{"new cut", "new count", "new info"}));
    EXPECT_EQ(contents(QStringLiteral("cut")), (QList<QByteArray>{"new cut", "new count", "new info"}));
    // The replaced file keeps the permissions the operator gave it.
    EXPECT_EQ(QFile::permissions(path(QStringLiteral("panel.ct2"))) &
                  (QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther),
              QFile::WriteOwner);
    EXPECT_EQ(folderNames(), (QStringList{"cut.ct1", "cut.ct2", "cut.ct3", "panel.ct1", "panel.ct2", "panel.ct3"}));
    // A copy onto itself keeps the file whole.
    copyCutFileSet(named(QStringLiteral("cut")), named(QStringLiteral("cut")));
    EXPECT_EQ(contents(QStringLiteral("cut")), (QList<QByteArray>{"new cut", "new count", "new info"}));
}

TEST_F(CutFileSetTest, FailedCopyChangesNoTarget) {
    writeSet(QStringLiteral("panel"), "old");
    const QList<QByteArray> old = contents(QStringLiteral("panel"));
    QString why;

    // The last source missing: the first two are not copied either.
    writeProgramFile(QStringLiteral("cut.ct1"), "new cut");
    writeProgramFile(QStringLiteral("cut.ct2"), "new count");
    EXPECT_EQ(errorOfCopy(named(QStringLiteral("cut")), named(QStringLiteral("panel")), &why), Err::FileNotFound);
    EXPECT_TRUE(why.contains(QStringLiteral("cut.ct3"))) << why.toStdString();
    EXPECT_EQ(contents(QStringLiteral("panel")), old);

    // A read-only target, whoever runs the program.
    writeProgramFile(QStringLiteral("cut.ct3"), "new info");
    QFile::setPermissions(path(QStringLiteral("panel.ct3")), QFile::ReadOwner | QFile::ReadGroup);
    EXPECT_EQ(errorOfCopy(named(QStringLiteral("cut")), named(QStringLiteral("panel")), &why), Err::PathFileAccessError);
    EXPECT_TRUE(why.contains(QStringLiteral("panel.ct3 is read-only"))) << why.toStdString();
    EXPECT_EQ(contents(QStringLiteral("panel")), old);

    // A target folder that is gone.
    QFile::setPermissions(path(QStringLiteral("panel.ct3")), QFile::ReadOwner | QFile::WriteOwner);
    CutFileSet elsewhere = named(QStringLiteral("panel"));
    elsewhere.datInfo = path(QStringLiteral("gone/panel.ct3"));
    EXPECT_EQ(errorOfCopy(named(QStringLiteral("cut")), elsewhere), Err::PathNotFound);
    EXPECT_EQ(contents(QStringLiteral("panel")), old);
    EXPECT_EQ(folderNames().size(), 6);
}

TEST_F(CutFileSetTest, AppendAddsCrLfRecordsAndRemoveDeletesTheSet) {
    appendWholeNumberRecords(path(QStringLiteral("cut.ct1")), {5, 10});
    appendWholeNumberRecords(path(QStringLiteral("cut.ct1")), {255});
    EXPECT_EQ(readProgramFile(QStringLiteral("cut.ct1")), QByteArray("5\r\n10\r\n255\r\n"));

    writeSet(QStringLiteral("h"), "x");
    QFile::remove(path(QStringLiteral("h.ct2")));
    removeCutFileSet(named(QStringLiteral("h")));
    EXPECT_EQ(folderNames(), QStringList{"cut.ct1"});
}

TEST_F(CutFileSetTest, InstalledTemplatesAndFirstWorkingSet) {
    // data/ is what the build puts beside the programs.
    const QDir data(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../data")));
    for (const char* name : {"temp_cut.txt", "temp_cut_cnt.txt", "cut.ct1", "cut_cnt.ct2"}) {
        const QFileInfo f(data.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.isFile()) << name;
        EXPECT_EQ(f.size(), 0) << name;   // the first record read is the cut's first
    }
    for (const char* name : {"temp_datinfo.txt", "datinfo.ct3"}) {
        const DatInfoRecord r = readDatInfo(data.filePath(QString::fromLatin1(name)), true);
        EXPECT_TRUE(r.LeftDatPath.isEmpty()) << name;
        EXPECT_EQ(r.LeftWashout, QStringLiteral("0")) << name;
    }
}

TEST_F(CutFileSetTest, LeftoversOfKilledCopiesAreSweptAndALostTargetIsPutBack) {
    writeProgramFile(QStringLiteral("cut.ct1"), "new cut");
    writeProgramFile(QStringLiteral("cut.ct1.~wirebench-new-a1B2c3"), "staged");
    writeProgramFile(QStringLiteral("cut.ct1.~wirebench-old-0"), "old cut");
    // Killed between moving the old Count File aside and putting the new
    // one in its place: the newest aside is the only copy left.
    writeProgramFile(QStringLiteral("cut_cnt.ct2.~wirebench-old-0"), "older count");
    writeProgramFile(QStringLiteral("cut_cnt.ct2.~wirebench-old-1"), "old count");
    writeProgramFile(QStringLiteral("cut_cnt.ct2.~wirebench-new-Zz9Yy8"), "half a staged co");
    writeProgramFile(QStringLiteral("hold2.~wirebench-new-Q1w2E3"), "staged backup");
    writeProgramFile(QStringLiteral("PANEL.CT3.~wirebench-old-2"), "panel info");
    writeProgramFile(QStringLiteral("PANEL.CT3"), "panel info, new");
    // Not of our marking: the operator's own files stay, though they look
    // like old copies of files that exist or are missing.
    const QStringList theirs{QStringLiteral("notes.txt.~wirebench-old-0"), QStringLiteral("cut.ct1.old1"),
                             QStringLiteral("my wing.ct1.old1"), QStringLiteral("PANEL.CT1.old2"),
                             QStringLiteral("cut.ct1.a1B2c3.tmp"), QStringLiteral("cut.ct1.~wirebench-old"),
                             QStringLiteral("wing.ct4.~wirebench-old-0"), QStringLiteral("hold4.~wirebench-new-a1B2c3")};
    for (const QString& name : theirs) writeProgramFile(name, "keep");
    writeProgramFile(QStringLiteral("my wing.ct1"), "mine");

    sweepCopyLeftovers(folder.path());

    QStringList expected = theirs;
    expected << QStringLiteral("PANEL.CT3") << QStringLiteral("cut.ct1") << QStringLiteral("cut_cnt.ct2")
             << QStringLiteral("my wing.ct1");
    expected.sort();
    EXPECT_EQ(folderNames(), expected);
    EXPECT_EQ(readProgramFile(QStringLiteral("cut_cnt.ct2")), QByteArray("old count"));
    EXPECT_EQ(readProgramFile(QStringLiteral("cut.ct1")), QByteArray("new cut"));
}

TEST_F(CutFileSetTest, ACopyClearsLeftoversOfItsOwnTargetsAndNothingElse) {
    writeSet(QStringLiteral("a"), "A");
    writeSet(QStringLiteral("b"), "B");
    writeProgramFile(QStringLiteral("b.ct1.~wirebench-new-X1y2Z3"), "left by a killed save");
    const QStringList others{QStringLiteral("p7.ct1.old1"), QStringLiteral("other.ct1.old2"),
                             QStringLiteral("c.ct1.~wirebench-new-X1y2Z3")};
    for (const QString& name : others) writeProgramFile(name, "keep");
    copyCutFileSet(named(QStringLiteral("a")), named(QStringLiteral("b")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("b.ct1.~wirebench-new-X1y2Z3"))));
    for (const QString& name : others) EXPECT_TRUE(QFile::exists(path(name))) << name.toStdString();
    EXPECT_EQ(contents(QStringLiteral("b")), contents(QStringLiteral("a")));
}

// A Save or Load killed at any point of its swap: the next start's sweep
// leaves the set of one cut, and nothing of the copy behind. With its list
// intact, also in a folder moved elsewhere since (a memory stick mounted
// under another name), the new cut once all three copies were complete
// (the list is in place); with the list cut short or emptied, the old cut,
// since the list cannot say what was complete.
TEST_F(CutFileSetTest, ACopyKilledAtAnyStepOfItsSwapIsOneCutAfterTheSweep) {
    const QList<QByteArray> oldSet{"old cut", "old count", "old info"};
    const QList<QByteArray> newSet{"new cut", "new count", "new info"};
    enum class List { Intact, Moved, Truncated, Empty };
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("stick")));
    auto stickSet = [this](const QString& stick, const QString& base) {
        const QString b = path(stick + QLatin1Char('/') + base);
        return CutFileSet{b + QStringLiteral(".ct1"), b + QStringLiteral(".ct2"), b + QStringLiteral(".ct3")};
    };
    auto writeStickSet = [&](const QString& base, const QByteArray& tag) {
        const CutFileSet set = stickSet(QStringLiteral("stick"), base);
        const QList<QByteArray> texts{tag + " cut", tag + " count", tag + " info"};
        for (int i = 0; i < 3; ++i) {
            QFile f(set.files()[i]);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(texts[i]);
        }
    };
    auto read = [](const CutFileSet& set) {
        QList<QByteArray> texts;
        for (const QString& name : set.files()) {
            QFile f(name);
            texts << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing"));
        }
        return texts;
    };
    // The steps of one copy, counted in a child that is not killed.
    auto copyInChild = [&](int killBefore) {
        const pid_t child = ::fork();
        if (child == 0) {
            fileSteps = 0;
            killBeforeStep = killBefore;
            copyCutFileSet(stickSet(QStringLiteral("stick"), QStringLiteral("a")),
                           stickSet(QStringLiteral("stick"), QStringLiteral("b")));
            ::_exit(100 + fileSteps);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    writeStickSet(QStringLiteral("a"), "new");
    writeStickSet(QStringLiteral("b"), "old");
    const int steps = copyInChild(0) - 100;
    ASSERT_GE(steps, 7);   // the list, and an aside and a copy per file
    const QString listName = QStringLiteral("b.ct1.~wirebench-swap");
    for (const List state : {List::Intact, List::Moved, List::Truncated, List::Empty}) {
        for (int k = 1; k <= steps; ++k) {
            SCOPED_TRACE(::testing::Message() << "list state " << int(state) << ", killed before step " << k);
            writeStickSet(QStringLiteral("b"), "old");
            ASSERT_EQ(copyInChild(k), 0);
            QString stick = QStringLiteral("stick");
            const QString list = path(stick + QLatin1Char('/') + listName);
            const bool listed = QFile::exists(list);
            if (listed && (state == List::Truncated || state == List::Empty)) {
                QFile f(list);
                ASSERT_TRUE(f.resize(state == List::Empty ? 0 : f.size() / 2));
            }
            if (state == List::Moved) {
                stick = QStringLiteral("moved");
                ASSERT_TRUE(QDir(folder.path()).rename(QStringLiteral("stick"), stick));
            }
            sweepCopyLeftovers(path(stick));
            const bool undone = k == 1 || (listed && (state == List::Truncated || state == List::Empty));
            EXPECT_EQ(read(stickSet(stick, QStringLiteral("b"))), undone ? oldSet : newSet);
            EXPECT_EQ(QDir(path(stick)).entryList(QDir::Files | QDir::Hidden),
                      (QStringList{"a.ct1", "a.ct2", "a.ct3", "b.ct1", "b.ct2", "b.ct3"}));
            if (state == List::Moved) {
                ASSERT_TRUE(QDir(folder.path()).rename(stick, QStringLiteral("stick")));
            }
        }
    }
}

// A list this copy cannot vouch for (another form, names outside its
// folder, a target it does not lie beside) is undone like a damaged one.
TEST_F(CutFileSetTest, AListNotOfThisFormPutsTheOldFilesBack) {
    const QByteArray absolute = QFile::encodeName(path(QStringLiteral("b.ct1")));
    for (const QByteArray& text :
         {absolute + '\0' + absolute + ".~wirebench-new-Ab12Cd" + '\0' + absolute + ".~wirebench-old-0" + '\0',
          QByteArray("wirebench swap list 2\0001\000b.ct2\000b.ct2.~wirebench-new-Ab12Cd\000b.ct2.~wirebench-old-0\000end\000", 85),
          QByteArray("wirebench swap list 2\0001\000../b.ct1\000../b.ct1.~wirebench-new-Ab12Cd\000\000end\000", 69)}) {
        writeProgramFile(QStringLiteral("b.ct1"), "new cut");
        writeProgramFile(QStringLiteral("b.ct1.~wirebench-old-0"), "old cut");
        writeProgramFile(QStringLiteral("b.ct2.~wirebench-new-Ab12Cd"), "new count");
        writeProgramFile(QStringLiteral("b.ct2"), "old count");
        writeProgramFile(QStringLiteral("b.ct1.~wirebench-swap"), text);
        sweepCopyLeftovers(folder.path());
        EXPECT_EQ(readProgramFile(QStringLiteral("b.ct1")), QByteArray("old cut"));
        EXPECT_EQ(readProgramFile(QStringLiteral("b.ct2")), QByteArray("old count"));
        EXPECT_EQ(folderNames(), (QStringList{"b.ct1", "b.ct2"}));
    }
}

// A saved set whose files are links (to a memory stick, say) is saved into
// the files they lead to: the links stay links and lead to the new cut.
TEST_F(CutFileSetTest, ASetSavedThroughLinksReplacesTheFilesTheyLeadTo) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("stick")));
    writeSet(QStringLiteral("stick/real"), "old");
    writeSet(QStringLiteral("cut"), "new");
    for (const QString& ext : {QStringLiteral(".ct1"), QStringLiteral(".ct2"), QStringLiteral(".ct3")})
        ASSERT_TRUE(QFile::link(path(QStringLiteral("stick/real") + ext), path(QStringLiteral("linked") + ext)));
    ASSERT_EQ(errorOfCopy(named(QStringLiteral("cut")), named(QStringLiteral("linked"))), 0);
    for (const QString& ext : {QStringLiteral(".ct1"), QStringLiteral(".ct2"), QStringLiteral(".ct3")})
        EXPECT_TRUE(QFileInfo(path(QStringLiteral("linked") + ext)).isSymLink()) << ext.toStdString();
    EXPECT_EQ(contents(QStringLiteral("stick/real")), contents(QStringLiteral("cut")));
    EXPECT_EQ(QDir(path(QStringLiteral("stick"))).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("real.ct1"), QStringLiteral("real.ct2"), QStringLiteral("real.ct3")}));
}
