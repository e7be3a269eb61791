#include "platform/richtextreader.h"
#include <QColor>
#include <QList>
#include <QTextCursor>
#include <QTextDocument>
#include <optional>

namespace {

// Character formatting that the reader keeps per group. A colour that is not
// valid means the document's default colour (the table's "auto" entry).
struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0;   // 0: the document's default size
    QColor color;
    // Defaulted equality lets DocumentSink tell when formatting changes and a new run must begin.
    bool operator==(const CharState&) const = default;
};

enum class Destination { Text, Skip, ColorTable };

struct GroupState {
    CharState chars;
    int unicodeSkip = 1;   // \ucN: characters that stand in for each \uN
    Destination destination = Destination::Text;
};

// Where the reader's text goes: a plain string or a formatted document.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void text(const QString& s, const CharState& chars) = 0;
    virtual void paragraph() = 0;
    virtual void finish() {}
};

class PlainSink : public Sink {
public:
    QString out;
    void text(const QString& s, const CharState&) override {
        // \line arrives as U+2028; plain text writes it as a newline, the same as a paragraph end.
        for (const QChar c : s) out += c == QChar::LineSeparator ? QChar(u'\n') : c;
    }
    void paragraph() override { out += QLatin1Char('\n'); }
};

// Collects runs of equal formatting so the document gets one fragment per
// run rather than per character.
class DocumentSink : public Sink {
public:
    explicit DocumentSink(QTextDocument* document) : cursor_(document) {}
    void text(const QString& s, const CharState& chars) override {
        // An empty run takes any formatting, so text after a flush never produces an empty
        // fragment.
        if (!run_.isEmpty() && !(chars == runChars_)) flush();
        runChars_ = chars;
        run_ += s;
    }
    void paragraph() override {
        flush();
        cursor_.insertBlock();
    }
    void finish() override { flush(); }

private:
    void flush() {
        if (run_.isEmpty()) return;
        QTextCharFormat format;
        format.setFontWeight(runChars_.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(runChars_.italic);
        format.setFontUnderline(runChars_.underline);
        // \fs counts half-points: \fs24 gives 12-point text.
        if (runChars_.halfPoints > 0) format.setFontPointSize(runChars_.halfPoints / 2.0);
        if (runChars_.color.isValid()) format.setForeground(runChars_.color);
        cursor_.insertText(run_, format);
        run_.clear();
    }
    QTextCursor cursor_;
    QString run_;
    CharState runChars_;
};

// Bytes 0x80-0x9F of Windows-1252; the rest of the code page is Latin-1.
QChar windows1252(uint8_t byte) {
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Bytes 0x80-0x9F index the table at byte - 0x80; every other byte is its own code point.
    if (byte >= 0x80 && byte <= 0x9F) return QChar(high[byte - 0x80]);
    return QChar(char16_t(byte));
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Groups whose content is not text of the document.
bool isSkippedDestination(const QByteArray& word) {
    static const char* const names[] = {
        "fonttbl", "stylesheet", "info", "pict", "header", "headerl", "headerr",
        "headerf", "footer", "footerl", "footerr", "footerf", "fldinst", "objdata",
        "listtable", "listoverridetable", "revtbl", "filetbl", "private"};
    for (const char* n : names)
        if (word == n) return true;
    return false;
}

// Control words that stand for one character.
std::optional<QChar> symbolWord(const QByteArray& word) {
    static const struct { const char* name; char16_t ch; } symbols[] = {
        {"tab", u'\t'},        {"line", 0x2028}, {"emdash", 0x2014},
        {"endash", 0x2013},    {"bullet", 0x2022},  {"lquote", 0x2018},
        {"rquote", 0x2019},    {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        {"emspace", 0x2003},   {"enspace", 0x2002}, {"qmspace", 0x2005},
        {"cell", u'\t'}};
    for (const auto& s : symbols)
        if (word == s.name) return QChar(s.ch);
    return std::nullopt;
}

class RtfParser {
public:
    RtfParser(const QByteArray& in, Sink& sink) : in_(in), sink_(sink) {}

    void run() {
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            switch (c) {
            case '{':
                pendingSkip_ = 0;
                stack_.append(state_);
                break;
            case '}':
                pendingSkip_ = 0;
                // An unmatched '}' is ignored and leaves the state as it is.
                if (!stack_.isEmpty()) state_ = stack_.takeLast();
                break;
            case '\\':
                controlSequence();
                break;
            case '\r':
            case '\n':
                break;   // line ends in the file are not text
            default:
                if (consumeSkipped()) break;
                if (state_.destination == Destination::ColorTable) {
                    // In the colour table only ';' matters: it closes one entry, and other plain
                    // characters are ignored.
                    if (c == ';') endColor();
                    break;
                }
                put(windows1252(uint8_t(c)));
            }
        }
        sink_.finish();
    }

private:
    // A character that an earlier \uN makes redundant.
    bool consumeSkipped() {
        if (pendingSkip_ <= 0) return false;
        --pendingSkip_;
        return true;
    }

    void put(QChar c) {
        // Text in a Skip or ColorTable destination is swallowed, which is how whole skipped groups
        // vanish.
        if (state_.destination == Destination::Text) sink_.text(QString(c), state_.chars);
    }

    void controlSequence() {
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        // A non-letter after the backslash is a one-character control symbol such as \' or \{.
        if (!isLetter(c)) {
            ++pos_;
            controlSymbol(c);
            return;
        }
        QByteArray word;
        while (pos_ < in_.size() && isLetter(in_[pos_]) && word.size() < 32) word += in_[pos_++];
        std::optional<int> param;
        if (pos_ < in_.size() && (isDigit(in_[pos_]) ||
                                  (in_[pos_] == '-' && pos_ + 1 < in_.size() && isDigit(in_[pos_ + 1])))) {
            const bool negative = in_[pos_] == '-';
            if (negative) ++pos_;
            long long value = 0;
            while (pos_ < in_.size() && isDigit(in_[pos_])) {
                // Digits after the value reaches 1000000000 are consumed but no longer added.
                if (value < 1000000000) value = value * 10 + (in_[pos_] - '0');
                ++pos_;
            }
            param = int(negative ? -value : value);
        }
        // One space after a control word is its delimiter and is not text.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        controlWord(word, param);
    }

    void controlSymbol(char c) {
        if (c == '\'') {
            int value = -1;
            if (pos_ + 1 < in_.size()) {
                const int hi = hexValue(in_[pos_]);
                const int lo = hexValue(in_[pos_ + 1]);
                // \'e9 gives 14*16+9 = 233; a bad or missing hex digit leaves value -1, and the
                // escape is dropped without consuming its digits.
                if (hi >= 0 && lo >= 0) value = hi * 16 + lo;
            }
            if (value < 0) return;
            pos_ += 2;
            if (consumeSkipped()) return;
            put(windows1252(uint8_t(value)));
            return;
        }
        if (c == '*') {
            // A destination this reader may not know: its whole group goes.
            state_.destination = Destination::Skip;
            return;
        }
        if (consumeSkipped()) return;
        switch (c) {
        case '\\': case '{': case '}': put(QChar::fromLatin1(c)); break;
        case '~': put(QChar(0x00A0)); break;
        case '_': put(QChar(0x2011)); break;
        // A backslash before a line end in the file is a paragraph break.
        case '\r': case '\n': paragraph(); break;
        default: break;   // \- optional hyphen, \: index entries and the like
        }
    }

    void controlWord(const QByteArray& word, std::optional<int> param) {
        if (word == "bin") {
            // Binary data of the given length follows the word unparsed.
            pos_ = std::min<qsizetype>(in_.size(), pos_ + std::max(0, param.value_or(0)));
            return;
        }
        if (word == "u") {
            if (!param) return;
            if (consumeSkipped()) return;
            put(QChar(char16_t(*param < 0 ? *param + 65536 : *param)));
            pendingSkip_ = state_.unicodeSkip;
            return;
        }
        // Other control words count as one owed character too, so a fallback written as a control
        // word is skipped.
        if (consumeSkipped()) return;
        if (isSkippedDestination(word)) {
            state_.destination = Destination::Skip;
            return;
        }
        if (word == "colortbl") {
            state_.destination = Destination::ColorTable;
            // Each \colortbl starts a fresh table, so indexes refer to the latest one.
            colors_.clear();
            color_ = Rgb{};
            return;
        }
        if (state_.destination == Destination::ColorTable) {
            // N is clamped to 0-255; an entry with none of the three words stays invalid, which
            // means the default colour.
            const int v = std::clamp(param.value_or(0), 0, 255);
            if (word == "red") { color_.r = v; color_.set = true; }
            else if (word == "green") { color_.g = v; color_.set = true; }
            else if (word == "blue") { color_.b = v; color_.set = true; }
            return;
        }
        CharState& ch = state_.chars;
        // Toggles without a parameter switch on; \b0 switches off.
        const bool on = param.value_or(1) != 0;
        if (word == "par" || word == "page" || word == "sect" || word == "row") paragraph();
        else if (const auto symbol = symbolWord(word)) put(*symbol);
        else if (word == "b") ch.bold = on;
        else if (word == "i") ch.italic = on;
        else if (word == "ul") ch.underline = on;
        else if (word == "ulnone") ch.underline = false;
        else if (word == "fs") ch.halfPoints = std::max(0, param.value_or(24));
        else if (word == "cf") ch.color = colorAt(param.value_or(0));
        else if (word == "plain") ch = CharState{};
        else if (word == "uc") state_.unicodeSkip = std::max(0, param.value_or(1));
    }

    void paragraph() {
        if (state_.destination == Destination::Text) sink_.paragraph();
    }

    void endColor() {
        // An entry with no colour words, such as a bare ';', becomes an invalid QColor.
        colors_.append(color_.set ? QColor(color_.r, color_.g, color_.b) : QColor());
        color_ = Rgb{};
    }

    QColor colorAt(int index) const {
        return index >= 0 && index < colors_.size() ? colors_[index] : QColor();
    }

    struct Rgb { int r = 0, g = 0, b = 0; bool set = false; };

    const QByteArray& in_;
    Sink& sink_;
    qsizetype pos_ = 0;
    GroupState state_;
    QList<GroupState> stack_;
    QList<QColor> colors_;
    Rgb color_;
    int pendingSkip_ = 0;
};

}  // namespace

QString rtfPlainText(const QByteArray& rtf) {
    PlainSink sink;
    RtfParser(rtf, sink).run();
    return sink.out;
}

void readRtf(const QByteArray& rtf, QTextDocument* document) {
    // Cleared first, so the RTF replaces the document's content instead of adding to it.
    document->clear();
    DocumentSink sink(document);
    RtfParser(rtf, sink).run();
}
