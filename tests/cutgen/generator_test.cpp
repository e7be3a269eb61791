/*
 * Drives the wing and foam Cut File generators through their toolbar buttons. It checks the bytes
 * left in the working set (cut.ct1, cut_cnt.ct2, datinfo.ct3), the save dialog after a finished
 * run, and how a stop, close or failure puts the previous set back. Before each test the fixture
 * moves the current folder into a temporary directory, where runs keep their hold backups, and
 * sets a four-axis port layout with 4 steps per inch. Mid-run actions are queued on a zero-time
 * timer, so they fire in the events a run lets through after its first segment. The last test
 * forks a second process to check that only one generating copy holds the working set.
 */
#include "cutgen/foamgenerator.h"
#include "cutgen/winggenerator.h"
#include "cutgen/generatecutfile.h"
#include "cutgen/cutfileset.h"
#include "cutgen/washout.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "machine/stepoutput.h"
#include "machine/vbconv.h"
#include "machine/windowregistry.h"
#include "platform/asxtoolbar.h"
#include "platform/runtimeerror.h"
#include "tests/support/doubles.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <cmath>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The working set before every run; tests compare against these three files to show that a stopped
// or failed run restored it byte for byte.
const QByteArray kOldCut = "9\r\n9\r\n";
const QByteArray kOldCount = "2\r\n";
const QByteArray kOldInfo = "\"old.dat\",\"old.dat\",2,2\r\n";

// Left (0,0) (.25,.125) (0,.125) (0,.125); right (0,0) (.0625,-.125) twice
// more. With chords 1.5 and 3.5, a kerf of .5 and 4 steps per inch every
// left inch of profile is 8 steps and every right inch 16:
//   segment 1: X1 2 Back, Y1 1 Up, X2 1 Back, Y2 2 Down, N = 2;
//   segment 2: X1 2 Forward, nothing else, N = 2;
//   segment 3: both sides stand still, N = 0.
const QByteArray kLeft = "0 0\r\n.25, .125\r\n0 .125\r\n0 .125\r\n";
const QByteArray kRight = "0 0\r\n.0625 -.125\r\n.0625 -.125\r\n.0625 -.125\r\n";

} // namespace

// Each test gets a fresh temporary current folder and fresh copies of the templates, the profiles
// and the old working set.
class GeneratorTest : public WirebenchTest {
protected:
    void SetUp() override {
        WirebenchTest::SetUp();
        ASSERT_TRUE(cwd.isValid());
        oldCwd = QDir::currentPath();
        // Runs write their hold backups to the current folder, so pointing it at cwd lets
        // backupsLeft see exactly what a run leaves behind; TearDown restores it before cwd is
        // deleted.
        QDir::setCurrent(cwd.path());
        // Step and direction bits: X1 1/2, Y1 4/8, X2 16/32, Y2 64/128.
        ms().Port.StepMask = {1, 4, 16, 64};
        // Each axis has its own step bit and direction bit, so any Cut File byte can be decoded by
        // masking, as the washout test does with 4, 8 and 64.
        ms().Port.DirMask = {2, 8, 32, 128};
        buildStepPatternsFrom({});
        // With 4 steps per inch and a kerf of .5, chords 1.5 and 3.5 give 8 and 16 steps per
        // profile inch, the scale the kLeft/kRight trace uses.
        ms().Values.StepsPerInch = 4;
        ms().Values.KerfAdjustment = Currency::fromDouble(0.5);
        writeFiles();
    }
    void TearDown() override {
        QDir::setCurrent(oldCwd);
        WirebenchTest::TearDown();
    }

    // Called again by the table-driven tests so each case starts from identical template, working
    // and profile files.
    void writeFiles() {
        writeProgramFile(QStringLiteral("temp_cut.txt"), "");
        writeProgramFile(QStringLiteral("temp_cut_cnt.txt"), "");
        writeProgramFile(QStringLiteral("temp_datinfo.txt"), "x");
        writeProgramFile(QStringLiteral("cut.ct1"), kOldCut);
        writeProgramFile(QStringLiteral("cut_cnt.ct2"), kOldCount);
        writeProgramFile(QStringLiteral("datinfo.ct3"), kOldInfo);
        writeProgramFile(QStringLiteral("left.dat"), kLeft);
        writeProgramFile(QStringLiteral("right.dat"), kRight);
    }

    // The chord text goes in raw, so tests can pass text such as "10 inches" or "none" and see how
    // the generator reads it.
    void fill(GeneratorWindow* f, const char* left = "left.dat", const char* right = "right.dat",
              const char* leftChord = "1.5", const char* rightChord = "3.5") {
        f->Text1->setText(path(QString::fromLatin1(left)));
        f->Text2->setText(path(QString::fromLatin1(right)));
        f->Text6->setText(QString::fromLatin1(leftChord));
        f->Text7->setText(QString::fromLatin1(rightChord));
    }
    // DelayPoints is read one-based: the leading 0 fills index 0 and DelayPointCount holds the
    // real number, so {1, 3} becomes {0, 1, 3} with a count of 2.
    void setDelayPoints(std::vector<int32_t> points) {
        ms().Delays.DelayPointCount = static_cast<int32_t>(points.size());
        points.insert(points.begin(), 0);
        ms().Delays.DelayPoints = points;
    }
    // Runs `action` in the window events the run lets through after its
    // first segment.
    static void duringRun(std::function<void()> action) {
        // A zero-time single shot fires only when the event loop runs, and the generator lets
        // events through only after finishing a segment, so the action lands mid-run and not
        // before the run starts.
        QTimer::singleShot(0, qApp, std::move(action));
    }
    // Reads the files in the order cut, count, info, so the list compares directly with oldSet or
    // with the three saved copies.
    QList<QByteArray> workingSet() const {
        return {readProgramFile(QStringLiteral("cut.ct1")), readProgramFile(QStringLiteral("cut_cnt.ct2")),
                readProgramFile(QStringLiteral("datinfo.ct3"))};
    }
    QList<QByteArray> oldSet() const { return {kOldCut, kOldCount, kOldInfo}; }
    // Lists files only, so an empty list means no hold backup survived; a folder left where a
    // backup was is not listed.
    QStringList backupsLeft() const { return QDir(cwd.path()).entryList(QDir::Files); }
    // Message boxes are recorded in the same list, so only entries of kind "save" are counted.
    int saveDialogs() const {
        int n = 0;
        for (const auto& s : dialogs.shown) n += s.kind == QLatin1String("save");
        return n;
    }
    // datinfo.ct3 stores each profile path inside double quotes; this builds that form for exact
    // comparisons.
    QByteArray quotedPath(const char* name) const { return "\"" + path(QString::fromLatin1(name)).toUtf8() + "\""; }
    // After any run, finished or not, the bar and its label are hidden, the bar's maximum is back
    // at 100, the segment box shows one space and no override cursor remains.
    void expectIdleDisplay(GeneratorWindow* f) const {
        EXPECT_FALSE(f->ProgressBar1->isVisibleTo(f));
        EXPECT_FALSE(f->Label12->isVisibleTo(f));
        EXPECT_EQ(f->ProgressBar1->maximum(), 100);
        EXPECT_EQ(f->Text5->text(), QStringLiteral(" "));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    QTemporaryDir cwd;
    QString oldCwd;
};

// The count is |d| times (chord + kerf) times steps per inch, rounded half to even: 0.5·10·4000 =
// 20000; 0.5·10.02·4000 = 20040 for either sign of d; 0.625·4 = 2.5 gives 2; 0.875·4 = 3.5 gives
// 4.
TEST_F(GeneratorTest, StepCountScalesByChordPlusKerfAndRoundsHalfToEven) {
    struct Case {
        double d, chord, kerf, steps;
        int32_t count;
    };
    for (const Case& c : {Case{0.5, 10, 0, 4000, 20000}, Case{0.1, 10, 0, 4000, 4000},
                          Case{0.5, 10, 0.02, 4000, 20040}, Case{-0.5, 10, 0.02, 4000, 20040},
                          Case{0.625, 1, 0, 4, 2}, Case{0.875, 1, 0, 4, 4}, Case{0, 1, 0.5, 4, 0}})
        EXPECT_EQ(generatorStepCount(c.d, c.chord, c.kerf, c.steps), c.count) << c.d << " " << c.chord;

    // Returns the thrown error number, or 0 when the call returns. A zero chord, a product far
    // past 32 bits (1e6·1e3·4000) and a negative chord each raise a different error.
    auto errorOf = [](double d, double chord) {
        try {
            generatorStepCount(d, chord, 0, 4000);
        } catch (const RuntimeError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(errorOf(0.5, 0), Err::DivisionByZero);
    EXPECT_EQ(errorOf(1e6, 1e3), Err::Overflow);
    EXPECT_EQ(errorOf(0.5, -10), Err::InvalidProcedureCall);
}

TEST_F(GeneratorTest, TinyWingCutWritesExactFilesAndSavesByteCopies) {
    // Delay points 1, 3, 3 and 4 on the three-segment profile cover a repeated point and a point
    // past the last segment.
    setDelayPoints({1, 3, 3, 4});
    WingGenerator* f = wingGenerator();
    fill(f);
    dialogs.files.push_back(path(QStringLiteral("panel.ct1")));
    // Button 1 is Generate; the queued panel.ct1 answers the save dialog that follows the finished
    // run.
    f->asxToolbar1_ButtonClick(1);

    // Tick 1 is 107 = 64+32+8+2+1: X1 and Y2 step, X1 and X2 Back, Y1 Up, and Y2 Down with 128
    // clear. Tick 2 is 127, which adds the Y1 and X2 steps. The two ticks of 1 are segment 2, X1
    // stepping Forward with bit 2 clear.
    EXPECT_EQ(readProgramFile(QStringLiteral("cut.ct1")), QByteArray("107\r\n127\r\n1\r\n1\r\n"));
    // Segment 3 has no Tick and repeats the count; the delay point at 4 (no
    // such segment) writes nothing.
    EXPECT_EQ(readProgramFile(QStringLiteral("cut_cnt.ct2")), QByteArray("2\r\n0\r\n4\r\n4\r\n0\r\n0\r\n"));
    // The wing record follows the quoted paths and chords with four quoted washout fields: the two
    // unchecked boxes, then both amounts at their default "0".
    EXPECT_EQ(readProgramFile(QStringLiteral("datinfo.ct3")),
              quotedPath("left.dat") + "," + quotedPath("right.dat") + ",1.5,3.5,\"0\",\"0\",\"0\",\"0\"\r\n");
    // A run also copies the paths and chords it used into the shared machine state.
    EXPECT_EQ(ms().Dat.LeftDatPath, path(QStringLiteral("left.dat")));
    EXPECT_EQ(ms().Dat.RightChord, 3.5);

    // Exactly one save dialog follows a finished run, opening in the program folder with the ct1
    // extension.
    ASSERT_EQ(saveDialogs(), 1);
    const auto& request = dialogs.shown.back().request;
    EXPECT_EQ(request.title, QStringLiteral("Save CUT File"));
    EXPECT_EQ(request.defaultExt, QStringLiteral("ct1"));
    EXPECT_EQ(request.initialDir, folder.path());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The saved set is a byte copy of the working set, and panel.ct2 and panel.ct3 take their
    // names from the chosen .ct1.
    EXPECT_EQ((QList<QByteArray>{readProgramFile(QStringLiteral("panel.ct1")),
                                 readProgramFile(QStringLiteral("panel.ct2")),
                                 readProgramFile(QStringLiteral("panel.ct3"))}),
              workingSet());
    EXPECT_TRUE(backupsLeft().isEmpty());
    // Label6 ends at 3, the number of segments in the four-point profiles.
    EXPECT_EQ(f->Label6->text(), QStringLiteral("3"));
    expectIdleDisplay(f);
}

TEST_F(GeneratorTest, SpecimenProfileCountsWithAndWithoutKerf) {
    // At 4000 steps per inch and chord 10, segment 1 (.5 across) takes 20000 steps. Segment 2 (.5
    // across, .1 up) takes 20000 more on its larger axis, so the cumulative counts are 20000 and
    // 40000. A kerf of .02 makes each segment 20040.
    ms().Values.StepsPerInch = 4000;
    writeProgramFile(QStringLiteral("left.dat"), "0 0\r\n.5 0\r\n1 .1\r\n");
    // The right profile separates numbers with commas and the left with spaces; both must read the
    // same.
    writeProgramFile(QStringLiteral("right.dat"), "0,0\r\n.5,0\r\n1,.1\r\n");
    struct Case {
        double kerf;
        QByteArray counts;
    };
    for (const Case& c : {Case{0, "20000\r\n40000\r\n"}, Case{0.02, "20040\r\n40080\r\n"}}) {
        ms().Values.KerfAdjustment = Currency::fromDouble(c.kerf);
        // The right chord "10 inches" is read as 10, as the ",10,10" record below shows.
        fill(foamGenerator(), "left.dat", "right.dat", "10", "10 inches");
        foamGenerator()->asxToolbar1_ButtonClick(1);
        EXPECT_EQ(readProgramFile(QStringLiteral("cut_cnt.ct2")), c.counts);
    }
    // A foam cut's record holds paths and chords only.
    EXPECT_EQ(readProgramFile(QStringLiteral("datinfo.ct3")),
              quotedPath("left.dat") + "," + quotedPath("right.dat") + ",10,10\r\n");
    // The last count is the number of Ticks in the Cut File.
    EXPECT_EQ(readProgramFile(QStringLiteral("cut.ct1")).count("\r\n"), 40080);
}

TEST_F(GeneratorTest, WashoutShearsOnlyTheCheckedSide) {
    // Flat one-inch profiles at 100000 steps per inch put all movement in X, so any Y step can
    // come only from washout.
    ms().Values.StepsPerInch = 100000;
    ms().Values.KerfAdjustment = Currency();
    writeProgramFile(QStringLiteral("left.dat"), "0 0\r\n1 0\r\n");
    writeProgramFile(QStringLiteral("right.dat"), "0 0\r\n1 0\r\n");
    WingGenerator* f = wingGenerator();
    fill(f, "left.dat", "right.dat", "1", "1");
    f->left_check->setChecked(true);
    f->left_amount->setText(QStringLiteral("2 deg"));
    f->right_amount->setText(QStringLiteral("5"));
    f->asxToolbar1_ButtonClick(1);

    // The left side rises by the tangent of the angle times the steps per inch; "2 deg" is read as
    // 2.
    const int32_t y1 = CLng(std::tan(2 * kWashoutDegreeFactor) * 100000);
    const QList<QByteArray> bytes = readProgramFile(QStringLiteral("cut.ct1")).split('\n');
    int y1Steps = 0, y2Steps = 0;
    for (const QByteArray& b : bytes) {
        if (b.trimmed().isEmpty()) continue;
        const int v = b.trimmed().toInt();
        // Counts step bits per axis; the check below needs Y1's direction bit 8 on every tick.
        y1Steps += (v & 4) != 0;
        y2Steps += (v & 64) != 0;
        EXPECT_EQ(v & 8, 8);   // Y1 goes up all along
    }
    EXPECT_EQ(y1Steps, y1);
    EXPECT_EQ(y2Steps, 0);
    // The record keeps both check states and both amounts exactly as typed.
    EXPECT_TRUE(readProgramFile(QStringLiteral("datinfo.ct3")).endsWith(",1,1,\"1\",\"0\",\"2 deg\",\"5\"\r\n"));
    // The check state is stored as "1", and the right amount is kept even though its box is
    // unchecked.
    EXPECT_EQ(f->LeftWashout, QStringLiteral("1"));
    EXPECT_EQ(f->RightWashoutAngle, QStringLiteral("5"));
}

TEST_F(GeneratorTest, StopPutsTheWorkingSetBackWithoutSaveDialog) {
    WingGenerator* f = wingGenerator();
    fill(f);
    // Mid-run the bar's maximum is 4, one per profile point, Text5 shows segment 1, and the wait
    // cursor is up.
    duringRun([f] {
        EXPECT_TRUE(f->isGenerating());
        EXPECT_TRUE(f->ProgressBar1->isVisibleTo(f));
        EXPECT_EQ(f->ProgressBar1->maximum(), 4);
        EXPECT_EQ(f->Text5->text(), QStringLiteral("1"));
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // The half-made cut is visible now; the backups are in the current folder.
        EXPECT_EQ(QFile(QStringLiteral("hold1")).exists(), true);
        // Button 3 is Stop; the run sees it after these events end and rebuilds the set from the
        // backups.
        f->asxToolbar1_ButtonClick(3);
    });
    f->asxToolbar1_ButtonClick(1);
    EXPECT_EQ(workingSet(), oldSet());
    EXPECT_TRUE(backupsLeft().isEmpty());
    // A stopped run never reaches the save dialog.
    EXPECT_EQ(saveDialogs(), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(f->isGenerating());
    expectIdleDisplay(f);
}

TEST_F(GeneratorTest, StopInTheEventsAfterTheLastSegmentStillPutsTheWorkingSetBack) {
    // One segment: the events it lets run come after its count is written,
    // when nothing is left to cut.
    writeProgramFile(QStringLiteral("left.dat"), "0 0\r\n.25 .125\r\n");
    writeProgramFile(QStringLiteral("right.dat"), "0 0\r\n.0625 -.125\r\n");
    // Each pass rewrites the old set and clears the dialog log so the second pass is judged on its
    // own.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Stop");
        writeProgramFile(QStringLiteral("cut.ct1"), kOldCut);
        writeProgramFile(QStringLiteral("cut_cnt.ct2"), kOldCount);
        writeProgramFile(QStringLiteral("datinfo.ct3"), kOldInfo);
        dialogs.shown.clear();
        FoamGenerator* f = foamGenerator();
        fill(f, "left.dat", "right.dat");
        duringRun([f, closeBox] {
            // Closing the window both stops the run and unloads the form, so only the close-box
            // pass leaves the form unloaded.
            if (closeBox) f->close();
            else f->asxToolbar1_ButtonClick(3);
        });
        // The queued save path checks that no save happens: panel.ct1 must never appear.
        dialogs.files.push_back(path(QStringLiteral("panel.ct1")));
        f->asxToolbar1_ButtonClick(1);
        EXPECT_EQ(workingSet(), oldSet());
        EXPECT_TRUE(backupsLeft().isEmpty());
        EXPECT_EQ(saveDialogs(), 0);
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("panel.ct1"))));
        EXPECT_EQ(foamGeneratorLoaded(), !closeBox);
        dialogs.files.clear();
    }
}

TEST_F(GeneratorTest, CloseBoxDuringARunStopsItAndUnloads) {
    WingGenerator* f = wingGenerator();
    fill(f);
    // Closing mid-run must also clear the wait cursor, even though the window is gone.
    duringRun([f] { f->close(); });
    f->asxToolbar1_ButtonClick(1);
    EXPECT_FALSE(wingGeneratorLoaded());
    EXPECT_EQ(workingSet(), oldSet());
    EXPECT_TRUE(backupsLeft().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(GeneratorTest, BackupsFoundAfterTheCurrentFolderMoved) {
    QTemporaryDir elsewhere;
    FoamGenerator* f = foamGenerator();
    fill(f);
    duringRun([f, &elsewhere] {
        // The backups were made in cwd; the restore still finds them after the current folder
        // changes, so their location is fixed when they are written.
        QDir::setCurrent(elsewhere.path());
        f->asxToolbar1_ButtonClick(3);
    });
    f->asxToolbar1_ButtonClick(1);
    EXPECT_EQ(workingSet(), oldSet());
    EXPECT_TRUE(backupsLeft().isEmpty());
}

TEST_F(GeneratorTest, LostBackupsLeaveNoHalfCutToRun) {
    FoamGenerator* f = foamGenerator();
    fill(f);
    duringRun([this, f] {
        // Without hold2 the old set cannot be rebuilt, so the working files are emptied. The first
        // message reports error 53 from module 1, and the second says the set holds no cut.
        QFile::remove(cwd.filePath(QStringLiteral("hold2")));
        f->asxToolbar1_ButtonClick(3);
    });
    f->asxToolbar1_ButtonClick(1);
    EXPECT_EQ(readProgramFile(QStringLiteral("cut.ct1")), QByteArray());
    EXPECT_EQ(readProgramFile(QStringLiteral("cut_cnt.ct2")), QByteArray());
    const QStringList m = dialogs.messages();
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Error encountered, Error Number 53, ")));
    EXPECT_TRUE(m[0].endsWith(QStringLiteral("\rModule 1, GCF")));
    EXPECT_TRUE(m[1].contains(QStringLiteral("They now hold no cut")));
}

// A backup that cannot be deleted after a completed run does not undo the
// run: the new cut stays, the report names the backup, and the save dialog
// follows as after any completed run.
TEST_F(GeneratorTest, ABackupThatCannotBeDeletedStillOffersTheNewCutForSaving) {
    FoamGenerator* f = foamGenerator();
    fill(f);
    duringRun([this] {
        // A folder in its place, which no delete of a file removes.
        QFile::remove(cwd.filePath(QStringLiteral("hold2")));
        // A non-empty folder under the backup's name makes deleting the backup fail after the run
        // has finished.
        QDir(cwd.path()).mkpath(QStringLiteral("hold2/inside"));
    });
    dialogs.files.push_back(path(QStringLiteral("panel.ct1")));
    f->asxToolbar1_ButtonClick(1);
    const QStringList m = dialogs.messages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Error encountered, Error Number 75, "))) << m[0].toStdString();
    EXPECT_TRUE(m[0].contains(QStringLiteral("hold2"))) << m[0].toStdString();
    EXPECT_EQ(saveDialogs(), 1);
    // These counts are kLeft/kRight with no delay points: 2 after segment 1, 4 after segment 2,
    // and 4 repeated for the still segment 3.
    EXPECT_EQ(readProgramFile(QStringLiteral("cut_cnt.ct2")), QByteArray("2\r\n4\r\n4\r\n"));
    EXPECT_EQ(readProgramFile(QStringLiteral("panel.ct2")), QByteArray("2\r\n4\r\n4\r\n"));
    // backupsLeft lists files only, so the folder named hold2 does not show here.
    EXPECT_EQ(backupsLeft(), QStringList());   // hold1 and hold3 are gone; hold2 is the folder
}

// Whoever runs the program, a working Cut File the operator made read-only
// refuses the reset: nothing has changed, so nothing is put back, no backup
// stays behind, and the one message says why.
TEST_F(GeneratorTest, AReadOnlyWorkingSetRefusesTheRunAndChangesNothing) {
    // Making cut.ct1 read-only before the run means the reset fails before anything changes, so
    // error 75 from module 14 is the only message.
    const QFileDevice::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("cut.ct1")), readOnly));
    fill(wingGenerator());
    wingGenerator()->asxToolbar1_ButtonClick(1);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Error encountered, Error Number 75, Path/File access error: ") +
                          QDir::toNativeSeparators(path(QStringLiteral("cut.ct1"))) +
                          QStringLiteral(" is read-only\rModule 14, GCF")});
    EXPECT_EQ(workingSet(), oldSet());
    EXPECT_TRUE(backupsLeft().isEmpty());
    EXPECT_EQ(saveDialogs(), 0);
}

// With the backups lost, the unfinished cut is emptied only where the
// operator lets files be written: a read-only Cut File is kept and the
// message says the set holds an unfinished cut.
TEST_F(GeneratorTest, EmptyingAnUnfinishedCutKeepsAReadOnlyFile) {
    FoamGenerator* f = foamGenerator();
    fill(f);
    duringRun([this, f] {
        QFile::remove(cwd.filePath(QStringLiteral("hold2")));
        // cut.ct1 turns read-only mid-run and hold2 is lost, so the restore can neither rebuild
        // the set nor empty this file.
        QFile::setPermissions(path(QStringLiteral("cut.ct1")), QFile::ReadOwner | QFile::ReadGroup);
        f->asxToolbar1_ButtonClick(3);
    });
    f->asxToolbar1_ButtonClick(1);
    // The kept file holds exactly segment 1's two ticks, 107 and 127, traced in the tiny wing
    // test.
    EXPECT_EQ(readProgramFile(QStringLiteral("cut.ct1")), QByteArray("107\r\n127\r\n"));
    const QStringList m = dialogs.messages();
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[1].contains(QStringLiteral("hold an unfinished cut: do not run them"))) << m[1].toStdString();
}

// Every failure must report once, or twice with the system-files line when a program file is
// missing. It must also leave the old set, no backups, no save dialog and an idle display.
TEST_F(GeneratorTest, FailuresReportAndPutTheWorkingSetBack) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int error;
        bool systemFilesMessage;
        // When set, a part of the report text that must appear, such as the refused profile and
        // its line.
        const char* named = nullptr;   // what the report names
    };
    const Case cases[] = {
        {"missing profile", [this] { QFile::remove(path(QStringLiteral("right.dat"))); },
         Err::FileNotFound, true},
        {"missing template",
         [this] { QFile::remove(path(QStringLiteral("temp_cut_cnt.txt"))); },
         Err::FileNotFound, true},
        {"odd count of numbers",
         [this] { writeProgramFile(QStringLiteral("right.dat"), "0 0\r\n1 0\r\n1\r\n"); },
         Err::InputPastEndOfFile, false},
        {"chord of 0", [this] { wingGenerator()->Text6->setText(QStringLiteral("none")); },
         Err::DivisionByZero, false},
        // Files that read as nothing, on both sides or on one.
        {"semicolons on both sides",
         [this] {
             // Semicolons are not read as separators, so the left file is refused at its first
             // line.
             writeProgramFile(QStringLiteral("left.dat"), "0;0\r\n1;0\r\n");
             writeProgramFile(QStringLiteral("right.dat"), "0;0\r\n1;0\r\n");
         },
         Err::TypeMismatch, false, "left.dat, line 1"},
        {"one point on the right",
         [this] { writeProgramFile(QStringLiteral("right.dat"), "NACA 0012\r\n0 0\r\n"); },
         Err::InputPastEndOfFile, false, "right.dat"},
        {"damaged first point",
         [this] { writeProgramFile(QStringLiteral("left.dat"), "l.00000 0.00000\r\n0 0\r\n"); },
         Err::TypeMismatch, false, "left.dat, line 1"},
        // Skipped as a name, the pasted first point would cut one segment
        // fewer without a word.
        {"no-break space in the first point",
         [this] {
             // The string is split after the hex escape so the following '0' is not taken into the
             // escape.
             const QByteArray pasted = "E387\r\n1.00000\xC2\xA0" "0.00000\r\n" + kLeft;
             writeProgramFile(QStringLiteral("left.dat"), pasted);
             writeProgramFile(QStringLiteral("right.dat"), pasted);
         },
         Err::TypeMismatch, false, "left.dat, line 2"},
        // Every segment would round to no step: a cut of zero counts.
        {"steps per inch 0", [] { ms().Values.StepsPerInch = 0; }, Err::InvalidProcedureCall, false,
         "Steps per inch is 0 in the Machine Setup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewriting the files and steps per inch undoes what the previous case's arrange step
        // changed.
        writeFiles();
        ms().Values.StepsPerInch = 4;
        fill(wingGenerator());
        c.arrange();
        // Clearing the log after fill and arrange means only this run's messages are counted.
        dialogs.shown.clear();
        wingGenerator()->asxToolbar1_ButtonClick(1);
        const QStringList m = dialogs.messages();
        ASSERT_EQ(m.size(), c.systemFilesMessage ? 2 : 1);
        EXPECT_TRUE(m[0].startsWith(QStringLiteral("Error encountered, Error Number %1, ").arg(c.error))) << m[0].toStdString();
        EXPECT_TRUE(m[0].endsWith(QStringLiteral("\rModule 14, GCF")));
        // A profile that is refused is named in the report.
        if (c.named) {
            EXPECT_TRUE(m[0].contains(QString::fromUtf8(c.named))) << m[0].toStdString();
        }
        if (c.systemFilesMessage) {
            EXPECT_EQ(m[1], QStringLiteral("System Cut files not found, Contact Cordane support for assistance."));
        }
        EXPECT_EQ(workingSet(), oldSet());
        EXPECT_TRUE(backupsLeft().isEmpty());
        EXPECT_EQ(saveDialogs(), 0);
        expectIdleDisplay(wingGenerator());
        // Unloading gives the next case a fresh window with default fields.
        wingGenerator()->unloadForm();
    }
}

TEST_F(GeneratorTest, MissingWorkingFileChangesNothing) {
    // With one working file missing, the run stops before the reset, so the other two files keep
    // their old bytes.
    QFile::remove(path(QStringLiteral("cut_cnt.ct2")));
    fill(wingGenerator());
    wingGenerator()->asxToolbar1_ButtonClick(1);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1], QStringLiteral("System Cut files not found, Contact Cordane support for assistance."));
    EXPECT_EQ(readProgramFile(QStringLiteral("cut.ct1")), kOldCut);
    EXPECT_EQ(readProgramFile(QStringLiteral("datinfo.ct3")), kOldInfo);
    EXPECT_TRUE(backupsLeft().isEmpty());
}

TEST_F(GeneratorTest, ProfilesOfDifferentLengths) {
    // The two-line right profile against the four-line left is refused before the working set is
    // touched.
    writeProgramFile(QStringLiteral("right.dat"), "0 0\r\n1 0\r\n");
    fill(foamGenerator());
    foamGenerator()->asxToolbar1_ButtonClick(1);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("DAT files selected do not have the same number of "
                                                    "lines. Edit DAT files and try again"));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("DAT File Error"));
    EXPECT_EQ(workingSet(), oldSet());
    EXPECT_TRUE(backupsLeft().isEmpty());
}

TEST_F(GeneratorTest, EmptyPathAfterResetTouchesNothing) {
    WingGenerator* f = wingGenerator();
    fill(f);
    f->left_amount->setText(QStringLiteral("3"));
    f->left_check->setChecked(true);
    // Button 2 is Reset: it clears the paths and chords and sets the amount to "0", but leaves the
    // check box as it was.
    f->asxToolbar1_ButtonClick(2);
    EXPECT_EQ(f->Text1->text(), QString());
    EXPECT_EQ(f->Text6->text(), QString());
    EXPECT_EQ(f->left_amount->text(), QStringLiteral("0"));
    EXPECT_TRUE(f->left_check->isChecked());
    f->asxToolbar1_ButtonClick(1);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("DAT file must be entered to begin generation"));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("DAT File not Found"));
    EXPECT_EQ(workingSet(), oldSet());
    EXPECT_TRUE(backupsLeft().isEmpty());
}

TEST_F(GeneratorTest, ACancelledSaveHidesAndKeepsTheNewCut) {
    FoamGenerator* f = foamGenerator();
    // The form is shown so hiding can be seen. No save path is queued, so the save dialog comes
    // back empty, which counts as cancelled.
    f->showForm();
    fill(f);
    f->asxToolbar1_ButtonClick(1);
    EXPECT_EQ(readProgramFile(QStringLiteral("cut.ct1")), QByteArray("107\r\n127\r\n1\r\n1\r\n"));
    EXPECT_TRUE(readProgramFile(QStringLiteral("datinfo.ct3")).startsWith(quotedPath("left.dat")));
    EXPECT_EQ(saveDialogs(), 1);
    EXPECT_TRUE(backupsLeft().isEmpty());
    EXPECT_FALSE(f->isFormVisible());
}

TEST_F(GeneratorTest, SaveUnderACompanionNameIsRefused) {
    fill(foamGenerator());
    // Choosing a .ct2 name is refused, and the new cut stays in the working set.
    dialogs.files.push_back(path(QStringLiteral("panel.ct2")));
    foamGenerator()->asxToolbar1_ButtonClick(1);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("A Cut File cannot be saved as a .ct2")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("panel.ct2"))));
    EXPECT_EQ(readProgramFile(QStringLiteral("cut.ct1")), QByteArray("107\r\n127\r\n1\r\n1\r\n"));
}

TEST_F(GeneratorTest, BrowseDelayPointsAndActivation) {
    WingGenerator* f = wingGenerator();
    // Button 5 is Add Delay Points; with no profile entered it only shows a message.
    f->asxToolbar1_ButtonClick(5);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("DAT file must be entered to add delay points"));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("DAT File not Found"));

    // The first browse gets an empty answer and leaves the path box unchanged; the second fills it
    // and the shared left path.
    dialogs.files.push_back(QString());
    dialogs.files.push_back(path(QStringLiteral("left.dat")));
    f->Command2_Click();
    EXPECT_EQ(f->Text1->text(), QString());
    f->Command2_Click();
    EXPECT_EQ(f->Text1->text(), path(QStringLiteral("left.dat")));
    EXPECT_EQ(ms().Dat.LeftDatPath, path(QStringLiteral("left.dat")));
    EXPECT_EQ(dialogs.shown.back().request.title, QStringLiteral("Select DAT File"));
    EXPECT_EQ(dialogs.shown.back().request.defaultExt, QStringLiteral("dat"));
    // Typing does not change the shared path.
    f->Text2->setText(QStringLiteral("typed.dat"));
    EXPECT_EQ(ms().Dat.RightDatPath, QString());

    // Static, so the capture-free registration lambdas can reach it.
    static FormSlot<FormBase> picker;
    registerWindow(QStringLiteral("DelayForm"), [] { return picker.get(); }, [] { return picker.isLoaded(); });
    f->asxToolbar1_ButtonClick(5);
    EXPECT_TRUE(picker.isLoaded());

    // Activation reports the active delay point count on the main window's info panel.
    setDelayPoints({2, 5});
    f->Form_Activate();
    EXPECT_EQ(statusPanel(MainWindowLink::InfoPanel), QStringLiteral("2 Delay Points are currently active"));
}

TEST_F(GeneratorTest, WindowsAndTheirControls) {
    EXPECT_EQ(wingGenerator()->windowTitle(), QStringLiteral("Wing Cutter - Cut File Generator"));
    EXPECT_EQ(foamGenerator()->windowTitle(), QStringLiteral("Foam Cutter - Cut File Generator"));
    EXPECT_EQ(foamGenerator()->Label8->text(), QStringLiteral("Calculated Left Tower Horizontal Size"));
    EXPECT_EQ(wingGenerator()->Label9->text(), QStringLiteral("Calculated Right Tower Cord"));
    EXPECT_EQ(foamGenerator()->findChild<QCheckBox*>(QStringLiteral("left_check")), nullptr);
    for (GeneratorWindow* f : {static_cast<GeneratorWindow*>(wingGenerator()), static_cast<GeneratorWindow*>(foamGenerator())}) {
        EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("Text6")), f->Text6);
        EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("Text7")), f->Text7);
        EXPECT_EQ(f->Text6->text(), QStringLiteral("1"));
        const QStringList captions{QStringLiteral("Generate"), QStringLiteral("Reset"), QStringLiteral("Stop"),
                                   QString(), QStringLiteral("Add Delay Points"), QString(),
                                   QStringLiteral("Done")};
        // Buttons 4 and 6 are separators, shown by the empty captions, and are skipped.
        for (int i = 1; i <= 7; ++i)
            if (!f->asxToolbar1->ButtonIsSeparator(i)) {
                EXPECT_EQ(f->asxToolbar1->ButtonCaption(i), captions[i - 1]);
            }
    }
}

namespace {

// A window for a generation run without one; `atFirstSegment` runs when
// the first segment starts.
class PlainView : public GenerationView {
public:
    // Runs once, when segment 1 starts, so the caller can act with the working set mid-run.
    std::function<void()> atFirstSegment;
    void clearStop() override {}
    // Never asks to stop, so a run ends only by finishing, failing or being killed.
    bool stopRequested() const override { return false; }
    void beginBusy() override {}
    void showSegment(int32_t i, int32_t, int32_t) override {
        if (i == 1 && atFirstSegment) atFirstSegment();
    }
    void endBusy() override {}
    void showIdle() override {}
};

} // namespace

// Two copies of the program on one folder: while one generates, the other
// is refused before it changes anything, with a message naming it; once
// the first is gone (here killed), its hold on the set is gone with it.
TEST_F(GeneratorTest, ASecondCopyOnTheFolderIsRefusedWhileTheFirstGenerates) {
    GenerationRequest request;
    request.info.LeftDatPath = path(QStringLiteral("left.dat"));
    request.info.RightDatPath = path(QStringLiteral("right.dat"));
    request.info.LeftChord = 1.5;
    request.info.RightChord = 3.5;
    // The foam routine writes the paths-and-chords record.
    request.routineTag = QString::fromLatin1(kFoamGeneratorTag);
    writeProgramFile(QStringLiteral("saved.ct1"), "1\r\n");
    writeProgramFile(QStringLiteral("saved.ct2"), "1\r\n");
    writeProgramFile(QStringLiteral("saved.ct3"), kOldInfo);
    // Stands in for a new file a killed copy left beside cut.ct1; refused calls must leave it as
    // it is.
    writeProgramFile(QStringLiteral("cut.ct1.~wirebench-new-Ab12Cd"), "left by a killed copy");

    // Pipe for the child to tell the parent it has reached its first segment.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t first = ::fork();
    // The child generates and, at segment 1, reports and then waits forever while holding the
    // working set.
    if (first == 0) {
        PlainView view;
        view.atFirstSegment = [&] {
            // Mid-run: the working set is reset and growing.
            (void)!::write(ready[1], "g", 1);
            for (;;) ::pause();
        };
        GenerateCutFile(request, view);
        ::_exit(1);
    }
    char got = 0;
    // Blocks until the child holds the set mid-run.
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    // Records every file, hidden ones included, with its contents in both the program folder and
    // cwd.
    auto snapshot = [this] {
        QList<QByteArray> all;
        for (const QDir& d : {QDir(folder.path()), QDir(cwd.path())})
            for (const QString& name : d.entryList(QDir::Files | QDir::Hidden))
                all << name.toUtf8() + "=" + [&] { QFile f(d.filePath(name)); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        return all;
    };
    const QList<QByteArray> whileFirstRuns = snapshot();
    // The refusal names the canonical folder, the application name cut to 15 characters, and the
    // child's process number.
    const QString refusal = QStringLiteral("Permission denied: the working Cut Files in %1 are in use by another "
                                           "program: %2 (process %3). Close that program, or let it "
                                           "finish, and try again")
                                .arg(QDir::toNativeSeparators(QFileInfo(folder.path()).canonicalFilePath()),
                                     QCoreApplication::applicationName().left(15))
                                .arg(first);

    PlainView view;
    // The second copy fails before any change; the message reports error 70 from module 1.
    EXPECT_EQ(GenerateCutFile(request, view), GenerationEnd::Failed);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0], QStringLiteral("Error encountered, Error Number 70, ") + refusal +
                                         QStringLiteral("\rModule 1, GCF"));
    EXPECT_EQ(saveDialogs(), 0);
    // Load a Cut File and the start-up sweep meet the same refusal.
    for (const std::function<void()>& work :
         {std::function<void()>([this] { copyCutFileSet(savedCutFileSet(path(QStringLiteral("saved.ct1"))),
                                                        workingCutFileSet()); }),
          std::function<void()>(sweepLeftoversAtStart)}) {
        // Loading a saved Cut File and the start-up sweep must both throw the same refusal.
        try {
            work();
            ADD_FAILURE() << "not refused";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), Err::PermissionDenied);
            EXPECT_EQ(e.description(), refusal);
        }
    }
    // None of the refused work changed any file in either folder, the leftover included.
    EXPECT_EQ(snapshot(), whileFirstRuns);

    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    dialogs.shown.clear();
    // Once the child is killed its hold is gone. A fresh run then finishes, and with no save path
    // queued it ends as a cancelled save.
    EXPECT_EQ(GenerateCutFile(request, view), GenerationEnd::SaveCancelled);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('\n')).toStdString();
    // One cut: the last count is the number of Cut File records.
    const QList<QByteArray> cut = readProgramFile(QStringLiteral("cut.ct1")).split('\n');
    EXPECT_EQ(readProgramFile(QStringLiteral("cut_cnt.ct2")), QByteArray("2\r\n4\r\n4\r\n"));
    // Splitting on '\n' leaves one empty piece after the last "\r\n", so size minus 1 counts the 4
    // ticks, matching the last count.
    EXPECT_EQ(cut.size() - 1, 4);
    ::close(ready[0]);
    ::close(ready[1]);
}
