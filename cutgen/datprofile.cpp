#include "cutgen/datprofile.h"
#include "machine/textfiledecoding.h"
#include "platform/runtimeerror.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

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
bool toNumber(const QByteArray& token, double* value) {
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?$"));
    QString text = QString::fromLatin1(token);
    if (!number.match(text).hasMatch()) return false;
    text.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok && std::isfinite(*value);
}

bool isFractionNumber(const QByteArray& token) {
    double v = 0;
    return toNumber(token, &v) && (token.contains('.') || token.contains('e') || token.contains('E'));
}

[[noreturn]] void refuse(int error, const QString& what) {
    raiseError(error, runtimeErrorDescription(error) + QStringLiteral(": ") + what);
}

// The file as UTF-8 text, whatever encoding it was saved in (a file saved
// as "Unicode" reads as the same numbers); a DOS end-of-file mark (Ctrl-Z)
// ends the file as it always did for the run time's readers.
QByteArray profileText(const QByteArray& content, const QString& path) {
    QByteArray text = decodeTextFile(content).toUtf8();
    const qsizetype eof = text.indexOf('\x1A');
    if (eof >= 0) text.truncate(eof);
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

// Before the points, a line of words is a name ("NACA 2412", "BW 05 02
// 09"); but a line that is mostly numbers with a fraction among them is a
// point with a damaged number ("l.00000 0.00000"), and skipping it as a
// name would silently lose the first segment of the cut.
bool looksLikeDamagedPoint(const QList<QByteArray>& tokens) {
    if (tokens.size() < 2) return false;
    int numbers = 0, fractions = 0;
    for (const QByteArray& t : tokens) {
        double v = 0;
        if (toNumber(t, &v)) ++numbers;
        if (isFractionNumber(t)) ++fractions;
        else if (!toNumber(t, &v) && !t.contains('.') &&
                 std::none_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;   // a plain word: a name line
    }
    return fractions > 0 && 2 * numbers >= tokens.size();
}

// A value a point count can have: a whole number from 1 up ("17", "61.0").
bool isWholeCount(double v) { return v >= 1 && v <= 1e6 && v == std::floor(v); }

// A line whose first token begins with a number ("1.00000-0.00130",
// "1.00000;0.00000", a no-break space between x and y) holds a point, even
// when it is damaged: taking it for a name would silently drop point 1.
bool beginsWithNumber(const QByteArray& token) {
    static const QRegularExpression start(QStringLiteral("^[+-]?\\.?\\d"));
    return start.match(QString::fromLatin1(token)).hasMatch();
}

struct Number {
    double value;
    int line;   // numbered from 1
};

// What may be a Lednicer file's line of point counts: the upper and lower
// surface's counts, and the line that gives them.
struct Counts {
    double upper = 0, lower = 0;
    int line = 0;
};

struct ReadNumbers {
    std::vector<Number> numbers;
    QList<QByteArray> lines;
    // A name line that ends in two counts written with a point, as some
    // Lednicer files give them ("LEDNICER TEST 17. 17."): the last such
    // line before the numbers.
    std::optional<Counts> namedCounts;
};

std::optional<Counts> countsAtEndOf(const QList<QByteArray>& tokens, int line) {
    if (tokens.size() < 3) return std::nullopt;
    const QByteArray& u = tokens[tokens.size() - 2];
    const QByteArray& l = tokens.back();
    double upper = 0, lower = 0;
    if (!u.contains('.') || !l.contains('.') || !toNumber(u, &upper) || !toNumber(l, &lower) ||
        !isWholeCount(upper) || !isWholeCount(lower))
        return std::nullopt;
    return Counts{upper, lower, line};
}

[[noreturn]] void refuseToken(const QString& path, int line, const QByteArray& text, const QByteArray& token) {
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
    for (int i = 0; i < read.lines.size(); ++i) {
        const QList<QByteArray> tokens = tokensOf(read.lines[i]);
        if (tokens.isEmpty()) continue;
        double value = 0;
        // Name lines come before the points; once numbers have begun, a
        // word is a damaged file, not a name.
        if (read.numbers.empty() && !beginsWithNumber(tokens.front())) {
            if (const auto counts = countsAtEndOf(tokens, i + 1)) {
                read.namedCounts = counts;
                continue;
            }
            if (!looksLikeDamagedPoint(tokens)) continue;
        }
        for (const QByteArray& token : tokens) {
            if (!toNumber(token, &value)) refuseToken(path, i + 1, read.lines[i], token);
            read.numbers.push_back({value, i + 1});
        }
    }
    return read;
}

bool onALineOfItsOwn(const std::vector<Number>& n, size_t k) {
    return (k == 0 || n[k - 1].line != n[k].line) && (k + 1 == n.size() || n[k + 1].line != n[k].line);
}

// The counts a Lednicer file would give before its points: a name line
// ending in them, the first line of numbers holding two whole numbers and
// nothing else, or the first two lines holding one each (then followed by
// points as pairs). Returns how many numbers of the run they take.
size_t leadingCounts(const ReadNumbers& read, Counts* counts) {
    const std::vector<Number>& n = read.numbers;
    if (read.namedCounts) {
        *counts = *read.namedCounts;
        return 0;
    }
    if (n.size() < 4 || !isWholeCount(n[0].value) || !isWholeCount(n[1].value)) return SIZE_MAX;
    *counts = {n[0].value, n[1].value, n[0].line};
    const bool oneLine = n[0].line == n[1].line && n[2].line != n[1].line;
    const bool twoLines = onALineOfItsOwn(n, 0) && onALineOfItsOwn(n, 1) && n[2].line == n[3].line;
    return oneLine || twoLines ? 2 : SIZE_MAX;
}

// A Lednicer file begins with the point counts of the upper and lower
// surface, then gives the two surfaces as runs, each from the leading
// edge. Read as points, the counts would send the wire dozens of chords
// away. They are told from a shape's first point by what follows: the
// points of a shape drawn in whole numbers are all whole; counts that
// match the points are followed by two runs, parted by a blank line or
// starting at the same point; counts that do not match stand apart from
// every coordinate.
bool isLednicerLayout(const ReadNumbers& read, Counts* counts) {
    const size_t skip = leadingCounts(read, counts);
    if (skip == SIZE_MAX) return false;
    const std::vector<Number> n(read.numbers.begin() + static_cast<std::ptrdiff_t>(skip), read.numbers.end());
    if (n.size() < 4) return false;
    double largest = 0;
    bool allWhole = true;
    for (const Number& k : n) {
        largest = std::max(largest, std::fabs(k.value));
        allWhole = allWhole && k.value == std::floor(k.value);
    }
    if (allWhole) return false;
    const auto upper = static_cast<size_t>(counts->upper);
    const auto lower = static_cast<size_t>(counts->lower);
    if (n.size() != 2 * (upper + lower)) return std::min(counts->upper, counts->lower) > largest;
    const Number& lastUpper = n[2 * upper - 1];
    const Number& firstLower = n[2 * upper];
    const bool sameStart = n[0].value == firstLower.value && n[1].value == n[2 * upper + 1].value;
    return sameStart || firstLower.line > lastUpper.line + 1;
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
    Counts counts;
    if (isLednicerLayout(read, &counts))
        refuse(Err::TypeMismatch,
               QStringLiteral("%1, line %2 %3: this is a Lednicer-format file, whose first line "
                              "gives the point counts of the upper (%4) and lower (%5) surface, "
                              "each run from the leading edge. The profile must give its points "
                              "in one run, x then y in fractions of the chord, in the order the "
                              "wire traces them (Selig format)")
                   .arg(shown(path))
                   .arg(counts.line)
                   .arg(quoted(read.lines[counts.line - 1]))
                   .arg(counts.upper)
                   .arg(counts.lower));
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
