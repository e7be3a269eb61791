#include "cutgen/datprofile.h"
#include "platform/runtimeerror.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <cmath>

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

QList<QByteArray> linesOf(QByteArray content) {
    // A byte-order mark would otherwise hide a first number as a name.
    if (content.startsWith("\xEF\xBB\xBF")) content.remove(0, 3);
    content.replace("\r\n", "\n");
    content.replace('\r', '\n');
    return content.split('\n');
}

[[noreturn]] void typeMismatch(const QString& what) {
    raiseError(Err::TypeMismatch,
               runtimeErrorDescription(Err::TypeMismatch) + QStringLiteral(": ") + what);
}

void checkFirstPoint(const QString& path, ProfilePoint p, int line, const QByteArray& text) {
    if (std::fabs(p.x) <= kMaxFirstPointChords && std::fabs(p.y) <= kMaxFirstPointChords) return;
    typeMismatch(
        QStringLiteral("%1, line %2 %3: the first two numbers, %4 and %5, are no chord "
                       "fractions. A Lednicer-format file begins with such a line of point "
                       "counts; the profile must give only its points, x then y in fractions "
                       "of the chord, beginning with the first point")
            .arg(shown(path))
            .arg(line)
            .arg(quoted(text))
            .arg(p.x)
            .arg(p.y));
}

} // namespace

DatProfile parseDatProfile(const QByteArray& content, const QString& path) {
    DatProfile profile;
    profile.path = path;
    std::vector<double> numbers;
    int firstLine = 0;
    QByteArray firstLineText;
    const QList<QByteArray> lines = linesOf(content);
    for (int i = 0; i < lines.size(); ++i) {
        const QList<QByteArray> tokens = tokensOf(lines[i]);
        double value = 0;
        if (tokens.isEmpty()) continue;
        // Name lines come before the points; once numbers have begun, a word
        // is a damaged file, not a name.
        if (numbers.empty() && !toNumber(tokens.front(), &value)) continue;
        for (const QByteArray& token : tokens) {
            if (!toNumber(token, &value))
                typeMismatch(QStringLiteral("%1, line %2: %3 is not a number")
                                 .arg(shown(path))
                                 .arg(i + 1)
                                 .arg(quoted(token)));
            if (numbers.empty()) {
                firstLine = i + 1;
                firstLineText = lines[i];
            }
            numbers.push_back(value);
        }
    }
    if (numbers.size() >= 2)
        checkFirstPoint(path, {numbers[0], numbers[1]}, firstLine, firstLineText);
    if (numbers.size() % 2 != 0)
        raiseError(Err::InputPastEndOfFile,
                   runtimeErrorDescription(Err::InputPastEndOfFile) +
                       QStringLiteral(": %1 holds an odd count of numbers (%2), so its last "
                                      "point has no y")
                           .arg(shown(path))
                           .arg(numbers.size()));
    profile.points.reserve(numbers.size() / 2);
    for (size_t k = 0; k + 1 < numbers.size(); k += 2)
        profile.points.push_back({numbers[k], numbers[k + 1]});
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
