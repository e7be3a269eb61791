#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

// One profile point in fractions of the chord: x along the chord, y across
// it, growing upwards.
struct ProfilePoint {
    double x = 0;
    double y = 0;
    bool operator==(const ProfilePoint&) const = default;
};

// A DAT or COR file of one tower: its points in the order the wire traces
// them. Point k of the file (numbered from 1) is points[k - 1].
struct DatProfile {
    QString path;
    std::vector<ProfilePoint> points;
    int count() const { return static_cast<int>(points.size()); }
};

// Reads a profile file: numbers taken two at a time, x then y, separated by
// commas, blanks, tabs or line ends (CR LF, LF or CR). A name line before
// the first line of numbers ("NACA 2412", "74-130 WP2", "12% thick") is
// skipped whatever it begins with; the table of line shapes in the source
// says how a name is told from a damaged point. The file is read as every
// text file is (decodeTextFile): its encoding, its Ctrl-Z end-of-file mark.
// Errors, each naming the file and, where it helps, the line:
//   53  the file does not exist;
//   62  an odd count of numbers (the last x has no y: input past end of
//       file), or fewer than two points;
//   13  a word among the numbers (also a damaged point before them, such as
//       "l.00000 0.00000" or "1.00000;0.00000", which is no name line), a
//       file of UTF-16 without its mark, a Lednicer-format file (a line of
//       the two surfaces' point counts before the surfaces as separate runs,
//       whatever the counts say) or points in percent of the chord.
DatProfile readDatProfile(const QString& path);
// The same rules on text already read; `path` only names the file in errors.
DatProfile parseDatProfile(const QByteArray& content, const QString& path);
