/*
 * Checks that script lines are accepted or refused with the right single message, that the speed
 * limit follows the slider setting, that the runner's whole-field pause reading throws instead of
 * returning a fault, and that AngleInterleave spreads minor-axis steps over a move. The script
 * tests write program files first, so each cut line finds or misses the companion files it needs.
 * The dialog record is cleared before every line, so the messages seen belong to that line alone.
 */
#include "scripts/angleinterleave.h"
#include "scripts/checkscriptline.h"
#include "platform/runtimeerror.h"
#include "tests/scripts/scriptfixture.h"

namespace {

// Adds nothing to ScriptTest; the tests rely on its writeProgramFile, path, dialogs and ms
// helpers.
class CheckScriptLineTest : public ScriptTest {};

TEST_F(CheckScriptLineTest, GoodAndBadLinesGiveTheirMessages) {
    // Only set.ct2 exists, yet "cut,set.ct1" passes below: a cut that names a CT1 needs its CT2
    // Count File, while a missing CT1 is reported only for an empty name.
    writeProgramFile(QStringLiteral("set.ct2"), "3\r\n");          // its .ct1 is missing
    writeProgramFile(QStringLiteral("panel.ct1"), "1\r\n");        // its .ct2 is missing
    writeProgramFile(QStringLiteral("panel.ct3"), "\"a\",\"b\",1,1\r\n");
    writeProgramFile(QStringLiteral("both.ct1"), "1\r\n");
    writeProgramFile(QStringLiteral("both.ct2"), "1\r\n");
    // Upper-case and mixed-case extensions must still resolve, since files copied from Windows or
    // saved by an earlier version keep their case.
    writeProgramFile(QStringLiteral("UP.CT1"), "1\r\n");       // copied from Windows
    writeProgramFile(QStringLiteral("UP.CT2"), "1\r\n");
    writeProgramFile(QStringLiteral("saved.txt"), "1\r\n");    // saved under a .txt name
    writeProgramFile(QStringLiteral("saved.ct2"), "1\r\n");
    writeProgramFile(QStringLiteral("OLD.CT1"), "1\r\n");
    writeProgramFile(QStringLiteral("OLD.ct2"), "1\r\n");
    const QString instruction = QStringLiteral("Script error, instruction incorrect");
    const QString axis = QStringLiteral("Script error, unknown axis");
    const QString direction = QStringLiteral("Script error, unknown direction");
    const QString travel = QStringLiteral("Script error, travel value must be numeric");
    const QString pause = QStringLiteral("Script error, pause value must be numeric");
    const QString speed = QStringLiteral("Script error, speed value not valid");
    const QString ct1 = QStringLiteral("Script error, CT1 file not found");
    const QString ct2 = QStringLiteral("Script error, CT2 file not found");
    const QString companion = QStringLiteral("Script error, the cut names a CT2 or CT3 file instead of the CT1 file");
    const QString fields = QStringLiteral("Incorrect number of elements in the script");
    struct Case { QString line; QString message; };
    // Matching is exact and case-sensitive: "Move", a leading blank or a blank after a comma
    // fails. Fields past those needed are ignored, and a travel such as "3abc" passes on its
    // leading number. Speed passes from 0.5 to 15 here, and an angle fails only when both travels
    // are zero.
    const Case cases[] = {
        {"move,x,back,3", ""},
        {"Move,x,back,3", instruction},
        {" move,x,back,3", instruction},
        {"hello", instruction},
        {"move, x,back,3", axis},
        {"move,z,back,3", axis},
        {"move,x,up,3", direction},
        {"move,y1,back,3", direction},
        {"move,x, back,3", direction},
        {"move,y1,down,abc", travel},
        {"move,x2,back,-2", ""},
        {"move,y2,up,3abc", ""},
        {"move,x,back", fields},
        {"move,x,back,1,extra", ""},
        {"pause,0.5", pause},
        {"pause,1.5", ""},
        {"pause,250,extra", ""},
        {"pause,abc", pause},
        {"pause", fields},
        {"speed,0.4", speed},
        {"speed,0.5", ""},
        {"speed,15", ""},
        {"speed,15.5", speed},
        {"speed,0", speed},
        {"speed,-5", speed},
        {"cut,", ct1},
        {"cut", fields},
        {"cut," + path("panel.ct1"), ct2},
        {"cut," + path("set.ct1"), ""},
        {"cut," + path("both.ct1"), ""},
        {"cut," + path("both.ct2"), companion},
        {"cut," + path("panel.ct3"), companion},
        {"cut," + path("PANEL.CT3"), companion},
        {"cut,ab", ct2},
        {"cut," + path("UP.CT1"), ""},
        {"cut," + path("saved.txt"), ""},    // its Count File is saved.ct2, as Save names it
        {"cut," + path("OLD.CT1"), ""},      // OLD.ct2, as an earlier version saved it
        {"angle,x,back,10,y,up,10", ""},
        {"angle,y,up,5,x,back,5", axis},
        {"angle,x,back,5,z,up,5", ""},
        {"angle,z,back,5,y,up,5", ""},
        {"angle,x,back,5,y,back,5", direction},
        {"angle,x,up,5,y,up,5", direction},
        {"angle,x,back,0,y,up,4", ""},
        {"angle,x,back,0,y,up,0", travel},
        {"angle,x,back,5,y,up", fields},
        {"", fields},
    };
    for (const Case& c : cases) {
        dialogs.shown.clear();
        // A line passes exactly when no message is expected, and a failing line shows one dialog
        // holding that message.
        const bool passed = CheckScriptLine(c.line);
        EXPECT_EQ(passed, c.message.isEmpty()) << c.line.toStdString();
        EXPECT_EQ(dialogs.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.line.toStdString();
        if (!dialogs.shown.isEmpty()) {
            // Every script message dialog is shown with an empty title.
            EXPECT_TRUE(dialogs.shown[0].title.isEmpty());
        }
    }
}

TEST_F(CheckScriptLineTest, TheLargestSpeedFollowsTheSlider) {
    // With the slider maximum raised to 31, a speed of 15.5 passes, though the first test refused
    // it.
    ms().Values.SpeedSliderMax = 31;
    EXPECT_EQ(scriptLineFault(QStringLiteral("speed,15.5")), ScriptFault::None);
    ms().Values.SpeedSliderMax = 0;   // no settings yet: no speed is valid
    EXPECT_EQ(scriptLineFault(QStringLiteral("speed,1")), ScriptFault::BadSpeed);
}

TEST_F(CheckScriptLineTest, TheRunnerReadsAPauseAsAWholeNumberText) {
    // The default reading takes the leading number, so "2000ms" passes. WholeField trims blanks
    // but throws runtime error 13 on text that is not a number, while 0.4 is a number and comes
    // back as BadPause.
    EXPECT_EQ(scriptLineFault(QStringLiteral("pause,2000ms")), ScriptFault::None);
    EXPECT_EQ(scriptLineFault(QStringLiteral("pause, 2000 "), PauseReading::WholeField), ScriptFault::None);
    EXPECT_EQ(scriptLineFault(QStringLiteral("pause,0.4"), PauseReading::WholeField), ScriptFault::BadPause);
    for (const char* bad : {"pause,2000ms", "pause,abc", "pause,"}) {
        try {
            scriptLineFault(QString::fromLatin1(bad), PauseReading::WholeField);
            ADD_FAILURE() << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 13) << bad;
        }
    }
}

TEST(AngleInterleave, TheMinorAxisStepsAtTheNearestTicksAndEndsOnTheLast) {
    struct Case { int32_t n, minor; QList<int32_t> ticks; };
    const Case cases[] = {
        {10, 4, {2, 5, 8, 10}},
        {10, 7, {1, 3, 4, 6, 7, 9, 10}},
        {3, 2, {2, 3}},
        {4, 4, {1, 2, 3, 4}},
        {10, 0, {}},
        {10, -4, {}},
    };
    for (const Case& c : cases) {
        // Over a move of n ticks the minor axis steps minor times and always ends on tick n; minor
        // equal to n steps on every tick, and zero or below never steps.
        AngleInterleave minor(c.n, c.minor);
        QList<int32_t> ticks;
        for (int32_t i = 1; i <= c.n; ++i)
            if (minor.minorStepsAt(i)) ticks << i;
        EXPECT_EQ(ticks, c.ticks) << c.n << " " << c.minor;
    }
}

} // namespace
