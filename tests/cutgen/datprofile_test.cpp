#include "cutgen/datprofile.h"
#include "tests/cutgen/airfoilfiles.h"
#include "platform/runtimeerror.h"
#include "tests/support/doubles.h"
#include "tests/support/textbytes.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QFileInfo>

namespace {

// The error a read raises (number 0 when it raises none).
RuntimeError errorOf(const QByteArray& content, const QString& path = QStringLiteral("wing.dat")) {
    try {
        parseDatProfile(content, path);
    } catch (const RuntimeError& e) {
        return e;
    }
    return RuntimeError(0, QString());
}

using Points = std::vector<ProfilePoint>;

} // namespace

TEST(DatProfile, BlankAndCommaSeparatedLinesReadTheSamePoint) {
    for (const QByteArray& line : {QByteArray("1.000000 0.001300\r\n"),
                                   QByteArray("1.000000,0.001300\r\n"),
                                   QByteArray("  1.000000\t 0.001300\n"),
                                   QByteArray("1.000000 , 0.001300\n")}) {
        const DatProfile p = parseDatProfile(line + "0 0", QStringLiteral("a.dat"));
        EXPECT_EQ(p.points, (Points{{1.0, 0.0013}, {0, 0}})) << line.constData();
    }
}

TEST(DatProfile, NumbersPairUpAcrossLinesAndLineEnds) {
    // A name line, x and y on different lines, CR-only, CR LF and LF line
    // ends, blank lines, leading-dot and exponent numbers.
    const DatProfile p =
        parseDatProfile("\xEF\xBB\xBFNACA 2412\r1.0\r\n.5\n\n-.25 ,\r\n1E-1\n+2.5D-1 0\n\n", QStringLiteral("a.dat"));
    EXPECT_EQ(p.points, (Points{{1.0, 0.5}, {-0.25, 0.1}, {0.25, 0}}));
}

TEST(DatProfile, NameLinesBeforeThePointsAreSkipped) {
    // A name is a name whatever it begins with: digits, a percentage, a
    // date, decimals among its words.
    for (const QByteArray& head :
         {QByteArray("NACA 2412\r\n"), QByteArray("BW 05 02 09\n"), QByteArray("  S1223\r\n\r\nsecond title line\r\n"),
          QByteArray("74-130 WP2\n"), QByteArray("1st rib, root\n"), QByteArray("3D-printed rib\n"),
          QByteArray("12% thick\n"), QByteArray("2024-03-01 export\n"), QByteArray("HQ-2.0/9  9.0%   smoothed\n"),
          QByteArray("74-130\n"), QByteArray("2024-03-01\n"), QByteArray("2412 12 percent\n")}) {
        const DatProfile p = parseDatProfile(head + "1.0 0.0\r\n0.5 0.06\r\n", QStringLiteral("a.dat"));
        EXPECT_EQ(p.points, (Points{{1.0, 0.0}, {0.5, 0.06}})) << head.constData();
    }
}

TEST(DatProfile, ByteOrderMarkDoesNotHideTheFirstPoint) {
    EXPECT_EQ(parseDatProfile("\xEF\xBB\xBF" "1.0 0.0\n0 0\n", QStringLiteral("a.dat")).count(), 2);
}

TEST(DatProfile, FilesWithoutTwoPointsAreRefusedNamingTheLine) {
    // Nothing read must never pass as an empty profile: the generator would
    // "complete" an empty cut over the working set.
    struct Case {
        QByteArray content;
        QString where;   // what the description names
    };
    const Case cases[] = {
        {"", QStringLiteral("wing.dat holds no points: it is empty")},
        {"\r\n  \r\n", QStringLiteral("wing.dat holds no points: it is empty")},
        {"NACA 0012\r\n\r\n", QStringLiteral("wing.dat, line 1 \"NACA 0012\": no point was found")},
        {"name\n\n.5 .5\n", QStringLiteral("wing.dat, line 3 \".5 .5\": this is the only point")},
    };
    for (const Case& c : cases) {
        const RuntimeError e = errorOf(c.content);
        EXPECT_EQ(e.number(), Err::InputPastEndOfFile) << c.content.constData();
        EXPECT_TRUE(e.description().contains(c.where)) << e.description().toStdString();
    }
}

TEST(DatProfile, UnicodeFilesReadAsTheirNumbersAndNulBytesAreRefused) {
    const QString text = QStringLiteral("NACA 0012\r\n1.0 0.0\r\n0.5, 0.06\r\n");
    const QByteArray le = utf16WithMark(text), be = utf16WithMark(text, false);
    for (const QByteArray& content : {le, be})
        EXPECT_EQ(parseDatProfile(content, QStringLiteral("a.dat")).points,
                  (Points{{1.0, 0.0}, {0.5, 0.06}}));
    // Without its mark the same text is refused as what it looks like.
    for (const QByteArray& content : {le.mid(2), be.mid(2)}) {
        const RuntimeError e = errorOf(content);
        EXPECT_EQ(e.number(), Err::TypeMismatch);
        EXPECT_TRUE(e.description().contains(
            QStringLiteral("wing.dat holds NUL bytes: it looks like UTF-16 (\"Unicode\") text saved "
                           "without its byte-order mark")))
            << e.description().toStdString();
    }
}

TEST(DatProfile, ControlZEndsTheFile) {
    EXPECT_EQ(parseDatProfile("1.0 0.0\r\n0 0\r\n\x1A", QStringLiteral("a.dat")).count(), 2);
    EXPECT_EQ(parseDatProfile("1.0 0.0\r\n0 0\x1A\r\n\x1Agarbage 12\r\n", QStringLiteral("a.dat")).count(), 2);
}

TEST(DatProfile, ADamagedFirstPointIsRefusedNotSkippedAsAName) {
    for (const QByteArray& content :
         {QByteArray("NACA 2412\r\nl.00000 0.00000\r\n0.5 0.06\r\n0 0\r\n"),
          QByteArray("l.00000 0.00000\r\n0.5 0.06\r\n0 0\r\n")}) {
        const RuntimeError e = errorOf(content);
        EXPECT_EQ(e.number(), Err::TypeMismatch);
        EXPECT_TRUE(e.description().contains(QStringLiteral("\"l.00000 0.00000\": \"l.00000\" is not a number")))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QStringLiteral("wing.dat, line ")));
    }
    // A line that begins with a number is a point, whatever follows it.
    EXPECT_EQ(errorOf("1.0 0.0 upper\r\n0 0\r\n").number(), Err::TypeMismatch);
    // Names that hold numbers stay names.
    for (const QByteArray& head : {QByteArray("NACA 2412\n"), QByteArray("BW 05 02 09\n"),
                                   QByteArray("S1223 RTL 12.06\n"), QByteArray("FX 71-L-150/30 AIRFOIL\n")})
        EXPECT_EQ(parseDatProfile(head + "1 0\n0 0\n", QStringLiteral("a.dat")).count(), 2)
            << head.constData();
}

TEST(DatProfile, AFirstPointWithABadSeparatorIsRefusedNotSkippedAsAName) {
    // Skipped as a name line, such a point would leave the cut one segment
    // short without a word.
    for (const QByteArray& first : {QByteArray("1.00000-0.00130"), QByteArray("1.00000\xC2\xA0" "0.00000"),
                                    QByteArray("1.00000\xA0" "0.00000"), QByteArray("1.00000;0.00000"),
                                    QByteArray("1.00000/0.00000"), QByteArray("1;0")}) {
        for (const QByteArray& head : {QByteArray(), QByteArray("E387\r\n")}) {
            const QByteArray content = head + "   " + first + "\r\n0.5 0.06\r\n0 0\r\n0.5 -0.03\r\n1 0\r\n";
            const RuntimeError e = errorOf(content);
            EXPECT_EQ(e.number(), Err::TypeMismatch) << content.constData();
            const QString line = QStringLiteral("wing.dat, line %1 ").arg(head.isEmpty() ? 1 : 2);
            EXPECT_TRUE(e.description().contains(line)) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QStringLiteral("separated by blanks or a comma")))
                << e.description().toStdString();
        }
    }
}

namespace {

// One surface of a Lednicer body: a run of `points` points from the
// leading edge, after a blank line; `thickness` above (or below) the chord.
QByteArray lednicerRun(int points, double thickness) {
    QByteArray run = "\n";
    for (int k = 0; k < points; ++k) {
        const double x = double(k) / (points - 1);
        run += QByteArray::number(x, 'f', 5) + "  " + QByteArray::number(thickness * x * (1 - x) * 4, 'f', 5) + "\n";
    }
    return run;
}

// The upper and the lower surface.
QByteArray lednicerRuns(int upper, int lower) { return lednicerRun(upper, 0.06) + lednicerRun(lower, -0.02); }
QByteArray lednicerRuns(int points) { return lednicerRuns(points, points); }

} // namespace

TEST(DatProfile, ALednicerLayoutIsRefusedAndOtherShapesAreRead) {
    // Upper and lower surface, two points each, after the line of counts.
    const QByteArray lednicer = "TINY\n  2.  2.\n\n0 0\n1 .1\n\n0 0\n1 -.1\n";
    // Without the blank lines, the two runs still start at the same point.
    EXPECT_EQ(errorOf("TINY\n2 2\n0 0\n1 .1\n0 0\n1 -.1\n").number(), Err::TypeMismatch);
    const RuntimeError e = errorOf(lednicer);
    EXPECT_EQ(e.number(), Err::TypeMismatch);
    const std::string d = e.description().toStdString();
    EXPECT_NE(d.find("wing.dat, line 2 \"2.  2.\": this is a Lednicer-format file"), std::string::npos) << d;
    EXPECT_NE(d.find("upper (2) and lower (2)"), std::string::npos) << d;

    // A foam rectangle twice as tall as wide, starting at (0, 2).
    EXPECT_EQ(parseDatProfile("0 2\n1 2\n1 0\n0 0\n0 2\n", QStringLiteral("a.dat")).count(), 5);
    // Two whole numbers first, but among the points that follow (a shape
    // that returns to its start) or before points all drawn in whole
    // numbers: a shape like any other.
    for (const QByteArray& shape : {QByteArray("2 1\n1 0\n0 0\n"), QByteArray("3 1\n\n0 0\n1 0\n\n0 1\n"),
                                    QByteArray("2 1\n1.5 .5\n0 0\n1 0\n2 1\n")})
        EXPECT_NO_THROW(parseDatProfile(shape, QStringLiteral("a.dat"))) << shape.constData();
}

TEST(DatProfile, ALednicerCountLineIsRefusedWhateverItsCountsSay) {
    // Read as one run, the counts would be point 1: at a 10-inch chord the
    // first segment would drive the wire some 170 inches.
    struct Case {
        QByteArray content;
        QString where;
    };
    const Case cases[] = {
        // Swapped: runs of 35 and 33 points after "33.0 35.0".
        {"EPPLER E850 AIRFOIL\n      33.0      35.0\n" + lednicerRuns(35, 33), QStringLiteral("line 2 \"33.0      35.0\"")},
        // One surface only.
        {"NACA-1 COWL\n       84.        0.\n" + lednicerRun(84, 0.05), QStringLiteral("line 2 \"84.        0.\"")},
        // Split differently: the four points are no two runs from the leading edge.
        {"2 2\n0 0\n1 .1\n1 0\n0 -.1\n", QStringLiteral("line 1 \"2 2\"")},
        // After a name that begins with digits.
        {"12% JOUKOWSKI AIRFOIL\n      17.0      17.0\n" + lednicerRuns(17), QStringLiteral("line 2 \"17.0      17.0\"")},
        {"BAD COUNTS\n  18.  17.\n" + lednicerRuns(17), QStringLiteral("line 2 \"18.  17.\"")},
        {"BAD COUNTS\n16 16\n" + lednicerRuns(17), QStringLiteral("line 2 \"16 16\"")},
        {"TWO LINES\n17.\n17.\n" + lednicerRuns(17), QStringLiteral("line 2 \"17.\"")},
        {"LEDNICER TEST 17. 17.\n" + lednicerRuns(17), QStringLiteral("line 1 \"LEDNICER TEST 17. 17.\"")},
        {"LEDNICER TEST 18. 17.\n" + lednicerRuns(17), QStringLiteral("line 1 \"LEDNICER TEST 18. 17.\"")},
    };
    for (const Case& c : cases) {
        const RuntimeError e = errorOf(c.content);
        EXPECT_EQ(e.number(), Err::TypeMismatch) << c.content.constData();
        EXPECT_TRUE(e.description().contains(QStringLiteral("wing.dat, ") + c.where +
                                             QStringLiteral(": this is a Lednicer-format file")))
            << e.description().toStdString();
    }
}

TEST(DatProfile, ShapesDrawnInWholeNumbersAreReadAsTheirPoints) {
    // An out-and-back slot, and a shape in two runs: neither is a Lednicer
    // file, though their first points look like counts that match.
    EXPECT_EQ(parseDatProfile("2 2\n1 1\n0 1\n1 1\n2 2\n", QStringLiteral("a.dat")).points,
              (Points{{2, 2}, {1, 1}, {0, 1}, {1, 1}, {2, 2}}));
    EXPECT_EQ(parseDatProfile("1 1\n0 0\n\n1 1\n", QStringLiteral("a.dat")).points,
              (Points{{1, 1}, {0, 0}, {1, 1}}));
}

TEST(DatProfile, PointsInPercentAreRefusedAsPercent) {
    const RuntimeError e = errorOf("NACA 0012 in percent\n100 0\n50 3.2\n0 0\n50 -3.2\n100 0\n");
    EXPECT_EQ(e.number(), Err::TypeMismatch);
    const std::string d = e.description().toStdString();
    EXPECT_NE(d.find("wing.dat, line 2 \"100 0\": the points are in percent of the chord"),
              std::string::npos) << d;
    EXPECT_EQ(d.find("Lednicer"), std::string::npos) << d;
}

TEST(DatProfile, OddCountOfNumbersIsInputPastEndOfFile) {
    const RuntimeError e = errorOf("name\r\n1.0 0.0\r\n0.5\r\n");
    EXPECT_EQ(e.number(), Err::InputPastEndOfFile);
    EXPECT_TRUE(e.description().startsWith(QStringLiteral("Input past end of file")));
    EXPECT_TRUE(e.description().contains(QStringLiteral("wing.dat"))) << e.description().toStdString();
}

TEST(DatProfile, AWordAmongTheNumbersIsRefusedWithItsLine) {
    const RuntimeError e = errorOf("name\r\n1.0 0.0\r\n0.5 O.06\r\n0 0\r\n");
    EXPECT_EQ(e.number(), Err::TypeMismatch);
    EXPECT_TRUE(e.description().contains(QStringLiteral("wing.dat, line 3")))
        << e.description().toStdString();
    EXPECT_TRUE(e.description().contains(QStringLiteral("\"O.06\" is not a number")));
    // A text line after the points have begun is damage, not a name.
    EXPECT_EQ(errorOf("1.0 0.0\r\nlower surface\r\n0 0\r\n").number(), Err::TypeMismatch);
}

TEST(DatProfile, MissingFileIsFileNotFound) {
    try {
        readDatProfile(QStringLiteral("/nonexistent/wing.dat"));
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), Err::FileNotFound);
        EXPECT_TRUE(e.description().contains(QStringLiteral("wing.dat")));
    }
}

namespace {

// What the provenance list of a folder of real airfoil files says of each:
// "selig/clarky.dat ... Selig, 121 ..." or "lednicer/clarky.dat ... Lednicer
// 61/61 ...".
struct Expected {
    int points = 0;        // Selig files
    int upper = 0, lower = 0;   // Lednicer files
};

QMap<QString, Expected> expectedFrom(const QString& listPath) {
    QFile list(listPath);
    EXPECT_TRUE(list.open(QIODevice::ReadOnly)) << listPath.toStdString();
    static const QRegularExpression row(QStringLiteral(
        "^\\|?\\s*(\\S+\\.dat)\\b.*?(?:Selig,? (\\d+)|Lednicer (\\d+)/(\\d+))"));
    QMap<QString, Expected> expected;
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QRegularExpressionMatch m = row.match(QString::fromUtf8(line));
        if (!m.hasMatch()) continue;
        Expected e;
        e.points = m.captured(2).toInt();
        e.upper = m.captured(3).toInt();
        e.lower = m.captured(4).toInt();
        expected[m.captured(1)] = e;
    }
    return expected;
}

// Every .dat file under the folder reads as the pairs of numbers it holds,
// as many as its list gives where it gives a count, or is refused naming
// the file; one the list calls Lednicer is refused with the Lednicer
// message and its counts. What the coordinates are (where the trailing
// edge lies, whether it is closed) is the file's own business.
void checkAirfoilFolder(const QString& folder, const QString& listName) {
    const QMap<QString, Expected> expected = expectedFrom(QDir(folder).filePath(listName));
    QDirIterator it(folder, {QStringLiteral("*.dat"), QStringLiteral("*.DAT")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        // The public corpus is held to its own LAYOUTS.txt (airfoilcorpus_test.cpp).
        if (name.startsWith(QStringLiteral("uiuc/"))) continue;
        SCOPED_TRACE(path.toStdString());
        const Expected want = expected.value(name);
        try {
            const DatProfile p = readDatProfile(path);
            EXPECT_EQ(want.upper, 0) << "a Lednicer file was read as one run";
            if (want.points > 0) {
                EXPECT_EQ(p.count(), want.points);
            }
            EXPECT_EQ(p.points, pairLinesOf(path));
        } catch (const RuntimeError& e) {
            const std::string d = e.description().toStdString();
            EXPECT_EQ(want.points, 0) << d;
            EXPECT_NE(d.find(QFileInfo(path).fileName().toStdString()), std::string::npos) << d;
            if (want.upper == 0) continue;
            EXPECT_EQ(e.number(), Err::TypeMismatch);
            EXPECT_NE(d.find(", line 2 "), std::string::npos) << d;
            EXPECT_NE(d.find("this is a Lednicer-format file"), std::string::npos) << d;
            EXPECT_NE(d.find(QStringLiteral("upper (%1) and lower (%2)")
                                 .arg(want.upper)
                                 .arg(want.lower)
                                 .toStdString()),
                      std::string::npos)
                << d;
        }
    }
}

} // namespace

TEST(DatProfile, RealAirfoilFilesReadOrAreRefused) {
    ASSERT_TRUE(QDir(airfoilsFolder()).exists()) << airfoilsFolder().toStdString();
    checkAirfoilFolder(airfoilsFolder(), QStringLiteral("README.md"));
}

// The shared collection beside the repository (../shared/airfoils), or the
// folder named by WIREBENCH_AIRFOILS; it grows as operators send files.
TEST(DatProfile, SharedAirfoilCollectionReadsOrIsRefused) {
    QString folder = qEnvironmentVariable("WIREBENCH_AIRFOILS");
    if (folder.isEmpty())
        folder = QFileInfo(QStringLiteral(__FILE__))
                     .dir()
                     .absoluteFilePath(QStringLiteral("../../../shared/airfoils"));
    if (!QDir(folder).exists()) GTEST_SKIP() << "no airfoil collection at " << folder.toStdString();
    checkAirfoilFolder(folder, QStringLiteral("SOURCES.txt"));
}
