#include "cutgen/datprofile.h"
#include "platform/runtimeerror.h"
#include "tests/support/doubles.h"
#include <QDir>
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

// The copies kept beside these tests (see airfoils/README.md).
QString airfoilsFolder() {
    return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("airfoils"));
}

using Points = std::vector<ProfilePoint>;

} // namespace

TEST(DatProfile, BlankAndCommaSeparatedLinesReadTheSamePoint) {
    for (const QByteArray& line : {QByteArray("1.000000 0.001300\r\n"),
                                   QByteArray("1.000000,0.001300\r\n"),
                                   QByteArray("  1.000000\t 0.001300\n"),
                                   QByteArray("1.000000 , 0.001300")}) {
        const DatProfile p = parseDatProfile(line, QStringLiteral("a.dat"));
        EXPECT_EQ(p.points, (Points{{1.0, 0.0013}})) << line.constData();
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
    for (const QByteArray& head : {QByteArray("NACA 2412\r\n"), QByteArray("BW 05 02 09\n"),
                                   QByteArray("  S1223\r\n\r\nsecond title line\r\n")}) {
        const DatProfile p = parseDatProfile(head + "1.0 0.0\r\n0.5 0.06\r\n", QStringLiteral("a.dat"));
        EXPECT_EQ(p.points, (Points{{1.0, 0.0}, {0.5, 0.06}})) << head.constData();
    }
}

TEST(DatProfile, ByteOrderMarkDoesNotHideTheFirstPoint) {
    EXPECT_EQ(parseDatProfile("\xEF\xBB\xBF" "1.0 0.0\n0 0\n", QStringLiteral("a.dat")).count(), 2);
}

TEST(DatProfile, EmptyFileAndNameOnlyFileHaveNoPoints) {
    EXPECT_EQ(parseDatProfile("", QStringLiteral("a.dat")).count(), 0);
    EXPECT_EQ(parseDatProfile("NACA 0012\r\n\r\n", QStringLiteral("a.dat")).count(), 0);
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

TEST(DatProfile, LednicerCountLineIsRefusedNotReadAsAPoint) {
    const RuntimeError e = errorOf("CLARK Y AIRFOIL\n      61.0      61.0\n \n 0.0 0.0\n");
    EXPECT_EQ(e.number(), Err::TypeMismatch);
    const std::string d = e.description().toStdString();
    EXPECT_NE(d.find("wing.dat, line 2"), std::string::npos) << d;
    EXPECT_NE(d.find("\"61.0      61.0\""), std::string::npos) << d;
    EXPECT_NE(d.find("Lednicer"), std::string::npos) << d;
    // A first point just past the trailing edge is still a chord fraction.
    EXPECT_EQ(parseDatProfile("1.000001 0\n0 0\n", QStringLiteral("a.dat")).count(), 2);
    EXPECT_EQ(errorOf("2 0\n0 0\n").number(), Err::TypeMismatch);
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

TEST(DatProfile, RealAirfoilFilesReadOrAreRefused) {
    struct Case {
        const char* file;
        int points;   // -1: refused as a Lednicer file
    };
    const Case cases[] = {
        {"selig/clarky.dat", 121},   {"selig/n0012.dat", 131}, {"selig/naca2412.dat", 35},
        {"selig/e387.dat", 61},      {"selig/s1223.dat", 81},  {"selig/ag35.dat", 180},
        {"odd/fx74cl5140.dat", 87},  {"lednicer/clarky.dat", -1}, {"lednicer/dae11.dat", -1},
        {"odd/fx71l150.dat", -1},
    };
    const QDir dir(airfoilsFolder());
    ASSERT_TRUE(dir.exists()) << airfoilsFolder().toStdString();
    int seen = 0;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        SCOPED_TRACE(c.file);
        try {
            const DatProfile p = readDatProfile(path);
            EXPECT_EQ(p.count(), c.points);
            EXPECT_NEAR(p.points.front().x, 1.0, 1e-5);
            EXPECT_NEAR(p.points.back().x, 1.0, 1e-5);
        } catch (const RuntimeError& e) {
            EXPECT_EQ(c.points, -1) << e.description().toStdString();
            EXPECT_EQ(e.number(), Err::TypeMismatch);
            EXPECT_TRUE(e.description().contains(QStringLiteral(", line 2 ")))
                << e.description().toStdString();
        }
        ++seen;
    }
    // Every file of the folder is in the table.
    int files = 0;
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        files += QDir(dir.filePath(sub)).entryList({QStringLiteral("*.dat")}, QDir::Files).size();
    EXPECT_EQ(files, seen);
}
