#include "cutgen/datprofile.h"
#include "machine/textfiledecoding.h"
#include "platform/runtimeerror.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// A line as it may be quoted in a message: trimmed and kept short.
QString quoted(const QByteArray& line) {
    QString text = QString::fromUtf8(line).trimmed();
    if (text.size() > 60) text = text.left(57) + QStringLiteral("...");
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool isSeparator(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

QList<QByteArray> tokensOf(const QByteArray& line) {
    QList<QByteArray> tokens;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool sep = i == line.size() || isSeparator(line.at(i));
        if (!sep && start < 0) start = i;
        if (sep && start >= 0) {
            tokens << line.mid(start, i - start);
            start = -1;
        }
    }
    return tokens;
}

// Plain decimal numbers as profile files write them: "1.0000", "-.00467",
// "0", "1.5E-03" (a D exponent as old Fortran output writes it too).
const QString kNumber = QStringLiteral("[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?");

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the whole token has the shape of kNumber, walked by hand: the
// reader looks at every word of a file, and a pattern match per word made
// reading cost tens of microseconds a point.
bool hasNumberShape(const QByteArray& token) {
    const char* q = token.constData();
    const char* const end = q + token.size();
    auto digits = [&] {
        const char* start = q;
        while (q < end && isDigit(*q)) ++q;
        return q > start;
    };
    if (q < end && (*q == '+' || *q == '-')) ++q;
    const bool whole = digits();
    bool fraction = false;
    if (q < end && *q == '.') {
        ++q;
        fraction = digits();
    }
    if (!whole && !fraction) return false;
    if (q < end && (*q == 'e' || *q == 'E' || *q == 'd' || *q == 'D')) {
        ++q;
        if (q < end && (*q == '+' || *q == '-')) ++q;
        if (!digits()) return false;
    }
    return q == end;
}

bool toNumber(const QByteArray& token, double* value) {
    if (!hasNumberShape(token)) return false;
    // from_chars takes no plus sign and no D exponent.
    std::string text(token.constData() + (token.startsWith('+') ? 1 : 0),
                     token.constData() + token.size());
    std::replace_if(text.begin(), text.end(), [](char c) { return c == 'd' || c == 'D'; }, 'e');
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    if (error == std::errc() && end == text.data() + text.size()) return std::isfinite(*value);
    // Beyond the range of a double: decided as it always was.
    bool ok = false;
    *value = QString::fromLatin1(text).toDouble(&ok);
    return ok && std::isfinite(*value);
}

// The value of a word known to be a number.
double numberOf(const QByteArray& word) {
    double value = 0;
    toNumber(word, &value);
    return value;
}

[[noreturn]] void refuse(int error, const QString& what) {
    raiseError(error, runtimeErrorDescription(error) + QStringLiteral(": ") + what);
}

// The file as UTF-8 text, read as every text file is (its encoding, its
// end-of-file mark, no UTF-16 without its mark). A UTF-16 file with its
// mark may still hold NUL characters, which no profile line can.
QByteArray profileText(const QByteArray& content, const QString& path) {
    const QByteArray text = decodeTextFile(content, path).toUtf8();
    if (text.contains('\0'))
        refuse(Err::TypeMismatch,
               QStringLiteral("%1 is not a plain text file (it holds NUL bytes). Save it as plain "
                              "text, one x y pair per line")
                   .arg(shown(path)));
    return text;
}

QList<QByteArray> linesOf(QByteArray text) {
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text.split('\n');
}

using Words = QList<QByteArray>;

// One line as the rules below see it.
struct Line {
    QByteArray text;
    Words words;   // what blanks, tabs and commas part
    // The words' values when every word is a number: read once per line.
    std::optional<std::vector<double>> numbers;
    // How far from the chord's origin a point of this file may lie: the
    // largest number (in size) of its lines of numbers, and never less
    // than the chord (1), so a trailing edge's first point still counts
    // when no other point reaches x = 1. Numbers beyond it ("74-130",
    // "2412 12 percent") are a name's, not a point's.
    double reach = 1;
};

bool withinReach(const Line& line, double v) { return std::fabs(v) <= line.reach; }

bool noWords(const Line& line) { return line.words.isEmpty(); }
bool numbersOnly(const Line& line) { return line.numbers.has_value(); }
bool anyLine(const Line&) { return true; }

// "1.0 0.0 upper": x and y, then words.
bool pointThenWords(const Line& line) {
    double x = 0, y = 0;
    return line.words.size() >= 2 && toNumber(line.words[0], &x) && toNumber(line.words[1], &y) &&
           withinReach(line, x) && withinReach(line, y);
}

// "l.00000 0.00000", "1.00000;0.00000", "0;0": two numbers wherever they
// stand among the characters, and one character more at the most.
bool pointWithASlip(const Line& line) {
    static const QRegularExpression number(kNumber);
    static const QRegularExpression separator(QStringLiteral("[ \t,\f\v]"));
    QString rest = QString::fromUtf8(line.text);
    std::vector<double> values;
    for (auto it = number.globalMatch(rest); it.hasNext();)
        values.push_back(numberOf(it.next().captured().toLatin1()));
    rest.remove(number).remove(separator);
    return values.size() == 2 && rest.size() <= 1 && withinReach(line, values[0]) && withinReach(line, values[1]);
}

// A value a surface's point count can have: a whole number ("17", "61.",
// "33.0"; 0 for a surface a file leaves out).
bool isWholeCount(double v) { return v >= 0 && v <= 1e6 && v == std::floor(v); }

// "LEDNICER TEST 17. 17.": two whole numbers written with a point after
// the words of a name.
bool endsInWrittenCounts(const Line& line) {
    const Words& w = line.words;
    if (w.size() < 3) return false;
    double upper = 0, lower = 0;
    const QByteArray& u = w[w.size() - 2];
    const QByteArray& l = w.back();
    return u.contains('.') && l.contains('.') && toNumber(u, &upper) && toNumber(l, &lower) &&
           isWholeCount(upper) && isWholeCount(lower);
}

enum class Shape { Blank, Numbers, SpoiltPoint, NameWithCounts, Name };
enum class Where { Anywhere, BeforePoints, AfterPoints };

struct LineRule {
    Where where;
    bool (*fits)(const Line&);
    Shape shape;
};

// How one line of a profile is read: the first row that fits it decides.
// The points begin at the first line of numbers. What the numbers read
// then are is decided in parseDatProfile, in this order: a Lednicer file's
// counts (lednicerCounts), an odd count of numbers, fewer than two points,
// points in percent of the chord.
const LineRule kLineRules[] = {
    // No words at all: nothing to read.
    {Where::Anywhere, noWords, Shape::Blank},
    // "1.00000 0.00000", "0.5,0.06", or "1.0" with its y on the next line:
    // numbers, read two at a time.
    {Where::Anywhere, numbersOnly, Shape::Numbers},
    // "lower surface" among the points: a file has its name at its head;
    // a word among the points is damage.
    {Where::AfterPoints, anyLine, Shape::SpoiltPoint},
    // "1.0 0.0 upper": a point (two numbers within the points' reach),
    // then words. Skipped as a name, the point would be lost without a word.
    {Where::BeforePoints, pointThenWords, Shape::SpoiltPoint},
    // "l.00000 0.00000", "1.00000;0.00000", "0;0": a point spoilt by a slip
    // of the keys (two numbers within reach, one character more at the
    // most), for the same reason.
    {Where::BeforePoints, pointWithASlip, Shape::SpoiltPoint},
    // "LEDNICER TEST 17. 17.": a name that carries a Lednicer file's counts.
    {Where::BeforePoints, endsInWrittenCounts, Shape::NameWithCounts},
    // "NACA 2412", "74-130 WP2", "12% thick", "2024-03-01 export", "S1223
    // RTL 12.06": a name, whatever it begins with, skipped. Its numbers are
    // more than two, or lie beyond the reach of the points (74, 2024), or
    // stand among words.
    {Where::BeforePoints, anyLine, Shape::Name},
};

Shape shapeOf(const Line& line, bool pointsBegun) {
    for (const LineRule& rule : kLineRules) {
        if (rule.where == (pointsBegun ? Where::BeforePoints : Where::AfterPoints)) continue;
        if (rule.fits(line)) return rule.shape;
    }
    return Shape::Name;   // not reached: the last row fits every line before the points
}

// A word that begins like a number ("1.00000-0.00130", "1.00000;0.00000",
// a no-break space between x and y) is a point whose separator is wrong.
bool beginsWithNumber(const QByteArray& token) {
    static const QRegularExpression start(QStringLiteral("^[+-]?\\.?\\d"));
    return start.match(QString::fromLatin1(token)).hasMatch();
}

struct Number {
    double value;
    int line;   // numbered from 1
};

// What may be a Lednicer file's point counts: the upper and lower
// surface's counts, and the line that gives them.
struct Counts {
    double upper = 0, lower = 0;
    int line = 0;
};

struct ReadNumbers {
    std::vector<Number> numbers;
    QList<QByteArray> lines;
    // The counts a name line ended in: the last such line before the points.
    std::optional<Counts> namedCounts;
};

[[noreturn]] void refuseSpoiltPoint(const QString& path, int line, const QByteArray& text, const Words& words) {
    double v = 0;
    const QByteArray& token = *std::find_if(words.begin(), words.end(), [&](const QByteArray& w) {
        return !toNumber(w, &v);
    });
    QString what = QStringLiteral("%1, line %2 %3: %4 is not a number")
                       .arg(shown(path))
                       .arg(line)
                       .arg(quoted(text), quoted(token));
    if (beginsWithNumber(token))
        what += QStringLiteral(" (x and y must be separated by blanks or a comma)");
    refuse(Err::TypeMismatch, what);
}

ReadNumbers readNumbers(const QByteArray& text, const QString& path) {
    ReadNumbers read;
    read.lines = linesOf(text);
    std::vector<Line> lines;
    double reach = 1;
    for (const QByteArray& each : read.lines) {
        Line& line = lines.emplace_back(Line{each, tokensOf(each), std::nullopt});
        std::vector<double> values;
        values.reserve(size_t(line.words.size()));
        double v = 0;
        for (const QByteArray& word : line.words) {
            if (!toNumber(word, &v)) break;
            values.push_back(v);
        }
        if (values.size() != size_t(line.words.size())) continue;
        for (const double value : values) reach = std::max(reach, std::fabs(value));
        line.numbers = std::move(values);
    }
    for (int i = 0; i < int(lines.size()); ++i) {
        Line& line = lines[size_t(i)];
        line.reach = reach;
        const Words& words = line.words;
        switch (shapeOf(line, !read.numbers.empty())) {
        case Shape::Blank:
        case Shape::Name:
            break;
        case Shape::Numbers:
            for (const double value : *line.numbers) read.numbers.push_back({value, i + 1});
            break;
        case Shape::NameWithCounts:
            read.namedCounts = Counts{numberOf(words[words.size() - 2]), numberOf(words.back()), i + 1};
            break;
        case Shape::SpoiltPoint:
            refuseSpoiltPoint(path, i + 1, line.text, words);
        }
    }
    return read;
}

// A Lednicer file gives the two surfaces' point counts before its points
// ("33.0 35.0", "84. 0.": its first two numbers, or the end of its name
// line), then each surface as a run from the leading edge. Read as a
// point, the counts would send the wire dozens of chords away, so such a
// file is refused whatever its counts say. Counts are told from a first
// point by where they stand: two whole numbers, the larger at least 2 and
// beyond every number after them, where those are not all whole. A point
// lies among the points of its outline; a shape drawn in whole numbers
// alone (a foam block) may well begin at its farthest corner.
std::optional<Counts> lednicerCounts(const ReadNumbers& read) {
    const std::vector<Number>& n = read.numbers;
    Counts counts;
    size_t after = 0;   // the first number after the counts
    if (read.namedCounts) {
        counts = *read.namedCounts;
    } else {
        if (n.size() < 2 || !isWholeCount(n[0].value) || !isWholeCount(n[1].value)) return std::nullopt;
        counts = {n[0].value, n[1].value, n[0].line};
        after = 2;
    }
    if (n.size() <= after) return std::nullopt;
    double largest = 0;
    bool allWhole = true;
    for (size_t k = after; k < n.size(); ++k) {
        largest = std::max(largest, std::fabs(n[k].value));
        allWhole = allWhole && n[k].value == std::floor(n[k].value);
    }
    const double larger = std::max(counts.upper, counts.lower);
    if (allWhole || larger < 2 || larger <= largest) return std::nullopt;
    return counts;
}

// Coordinates in percent of the chord run from 0 to 100 along x; in
// fractions they stay near 0 to 1 (a foam shape may go past 1, never to 100).
bool isInPercent(const std::vector<ProfilePoint>& points) {
    double low = points.front().x, high = points.front().x;
    for (const ProfilePoint& p : points) {
        low = std::min(low, p.x);
        high = std::max(high, p.x);
    }
    return high >= 99 && high <= 101 && low >= -1;
}

int firstLineWithFraction(const QList<QByteArray>& lines) {
    static const QRegularExpression fraction(QStringLiteral("\\.\\d"));
    int firstText = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty()) continue;
        if (firstText == 0) firstText = i + 1;
        if (fraction.match(QString::fromLatin1(lines[i])).hasMatch()) return i + 1;
    }
    return firstText;
}

[[noreturn]] void refuseTooFewPoints(const ReadNumbers& read, const QString& path) {
    if (read.numbers.size() == 2)
        refuse(Err::InputPastEndOfFile,
               QStringLiteral("%1, line %2 %3: this is the only point of the file; a profile "
                              "needs at least two")
                   .arg(shown(path))
                   .arg(read.numbers.front().line)
                   .arg(quoted(read.lines[read.numbers.front().line - 1])));
    const int line = firstLineWithFraction(read.lines);
    if (line == 0)
        refuse(Err::InputPastEndOfFile,
               QStringLiteral("%1 holds no points: it is empty. A profile needs at least two "
                              "points, x then y, one pair per line")
                   .arg(shown(path)));
    refuse(Err::InputPastEndOfFile,
           QStringLiteral("%1, line %2 %3: no point was found. A profile needs at least two "
                          "points, x then y, one pair per line, the two numbers separated by "
                          "blanks or a comma")
               .arg(shown(path))
               .arg(line)
               .arg(quoted(read.lines[line - 1])));
}

} // namespace

DatProfile parseDatProfile(const QByteArray& content, const QString& path) {
    const ReadNumbers read = readNumbers(profileText(content, path), path);
    const std::vector<Number>& numbers = read.numbers;
    auto firstLine = [&] {
        return quoted(read.lines[numbers.front().line - 1]);
    };
    if (const std::optional<Counts> counts = lednicerCounts(read))
        refuse(Err::TypeMismatch,
               QStringLiteral("%1, line %2 %3: this is a Lednicer-format file, whose count line "
                              "gives the point counts of the upper (%4) and lower (%5) surface, "
                              "each run from the leading edge. The profile must give its points "
                              "in one run, x then y in fractions of the chord, in the order the "
                              "wire traces them (Selig format)")
                   .arg(shown(path))
                   .arg(counts->line)
                   .arg(quoted(read.lines[counts->line - 1]))
                   .arg(counts->upper)
                   .arg(counts->lower));
    if (numbers.size() % 2 != 0)
        refuse(Err::InputPastEndOfFile,
               QStringLiteral("%1 holds an odd count of numbers (%2), so its last point has no y")
                   .arg(shown(path))
                   .arg(numbers.size()));
    if (numbers.size() < 4) refuseTooFewPoints(read, path);

    DatProfile profile;
    profile.path = path;
    profile.points.reserve(numbers.size() / 2);
    for (size_t k = 0; k + 1 < numbers.size(); k += 2)
        profile.points.push_back({numbers[k].value, numbers[k + 1].value});
    if (isInPercent(profile.points))
        refuse(Err::TypeMismatch,
               QStringLiteral("%1, line %2 %3: the points are in percent of the chord (x runs to "
                              "100). The profile must give them in fractions of the chord, x "
                              "from 0 to 1: divide every number by 100")
                   .arg(shown(path))
                   .arg(numbers.front().line)
                   .arg(firstLine()));
    return profile;
}

DatProfile readDatProfile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        raiseError(Err::FileNotFound,
                   runtimeErrorDescription(Err::FileNotFound) + QStringLiteral(": ") + shown(path));
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        raiseError(Err::PathFileAccessError, runtimeErrorDescription(Err::PathFileAccessError) +
                                                 QStringLiteral(": could not read ") + shown(path));
    return parseDatProfile(file.readAll(), path);
}
