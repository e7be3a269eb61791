#include "cutgen/datprofile.h"
#include "tests/cutgen/airfoilfiles.h"
#include "platform/runtimeerror.h"
#include "tests/support/doubles.h"
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <iostream>

// The public UIUC airfoil corpus kept beside these tests (airfoils/uiuc,
// see its README.txt): every file read as an operator would pick it, with
// what to expect taken from LAYOUTS.txt, which classifies each file by its
// own rule, not by the program's reader.

namespace {

QString corpusFolder() { return QDir(airfoilsFolder()).filePath(QStringLiteral("uiuc")); }

struct Layout {
    QString file;
    std::string layout;   // "selig" or "lednicer"
    int pairs = 0;
};

std::vector<Layout> layouts() {
    QFile list(QDir(corpusFolder()).filePath(QStringLiteral("LAYOUTS.txt")));
    EXPECT_TRUE(list.open(QIODevice::ReadOnly)) << list.fileName().toStdString();
    std::vector<Layout> rows;
    for (const QByteArray& line : list.readAll().split('\n')) {
        // Lines starting with # are comments. A row without exactly three tab-separated fields
        // fails the test and is then skipped rather than read.
        if (line.startsWith('#') || line.trimmed().isEmpty()) continue;
        const QList<QByteArray> f = line.trimmed().split('\t');
        EXPECT_EQ(f.size(), 3) << line.constData();
        if (f.size() == 3) rows.push_back({QString::fromLatin1(f[0]), f[1].toStdString(), f[2].toInt()});
    }
    return rows;
}

bool withinTheChord(const std::vector<ProfilePoint>& points) {
    // The bound is 1.5 in each coordinate, not 1, so points a little past the unit chord still
    // pass.
    return std::all_of(points.begin(), points.end(),
                       [](const ProfilePoint& p) { return std::fabs(p.x) <= 1.5 && std::fabs(p.y) <= 1.5; });
}

} // namespace

TEST(AirfoilCorpus, SeligFilesReadAsTheirPairsAndLednicerFilesAreRefused) {
    const std::vector<Layout> rows = layouts();
    ASSERT_FALSE(rows.empty()) << corpusFolder().toStdString();
    int read = 0, lednicer = 0, otherwise = 0;
    for (const Layout& row : rows) {
        const QString path = QDir(corpusFolder()).filePath(row.file);
        SCOPED_TRACE(row.file.toStdString() + " " + row.layout);
        try {
            const DatProfile p = readDatProfile(path);
            ++read;
            EXPECT_TRUE(withinTheChord(p.points)) << "a point lies outside the chord";
            // Reaching this for a lednicer row fails the test: the reader accepted a file the list
            // says it must refuse.
            EXPECT_EQ(row.layout, "selig") << "read as " << p.count() << " points";
            EXPECT_EQ(p.count(), row.pairs);
            EXPECT_EQ(p.points, pairLinesOf(path));
        } catch (const RuntimeError& e) {
            const std::string d = e.description().toStdString();
            // Refusals are split by the Lednicer wording. Others count only in the summary, but
            // each still fails the EXPECT_TRUE below.
            const bool asLednicer = d.find("this is a Lednicer-format file") != std::string::npos;
            ++(asLednicer ? lednicer : otherwise);
            EXPECT_EQ(row.layout, "lednicer") << d;
            EXPECT_TRUE(asLednicer) << d;
            EXPECT_EQ(e.number(), Err::TypeMismatch) << d;
            EXPECT_NE(d.find(row.file.toStdString() + ", line 2 "), std::string::npos) << d;
        }
    }
    std::cout << "airfoil corpus: " << rows.size() << " files, " << read << " read, " << lednicer
              << " refused as Lednicer, " << otherwise << " refused otherwise\n";
}
