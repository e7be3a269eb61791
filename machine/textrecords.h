#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// The whole text of a file as decodeTextFile reads it, with the record
// reader's errors: 53 (or 76 for a missing folder) when it does not exist,
// 75 when it cannot be read.
QString readWholeTextFile(const QString& path);

// Reader of comma-separated text records (Input #): fields are quoted
// strings, #TRUE#/#FALSE#, or numbers; a field ends at a comma or a line end
// (CR LF, LF or CR); blanks around unquoted fields are dropped. A field read
// as a number or Boolean also ends at a blank, so "1.0 0.5" is two numbers;
// a quoted string runs to its closing quote, across line ends. An empty
// field reads as 0 or "". Files are read in the encoding they were saved
// in (decodeTextFile) and written as UTF-8. Errors as the original run time:
// 53 when the file does not exist, 62 when a field is read past the end,
// 13 when a field cannot become the asked type.
class RecordReader {
public:
    explicit RecordReader(const QString& path);   // error 53 if missing
    ~RecordReader();
    bool atEnd() const;                           // EOF(): nothing but blanks left
    QString readString();                         // the field as text (quotes removed)
    double readDouble();                          // error 13 when not a number
    float readSingle();
    int16_t readInteger();                        // rounded half to even, error 6 / 13
    int32_t readLong();
    bool readBoolean();                           // #TRUE#/#FALSE# or a number (non-zero true)
    QString readLine();                           // Line Input: the rest of the current line
private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A record field to write (Write #): strings quoted, Booleans as #TRUE# and
// #FALSE#, numbers in record form.
class RecordField {
public:
    static RecordField text(const QString& s);
    static RecordField number(double v);
    static RecordField single(float v);
    static RecordField boolean(bool b);
    QString toText() const;
    bool isText() const { return quoted_; }
    // The text of a text field as given (without quotes).
    const QString& rawText() const { return raw_; }
private:
    QString text_;
    QString raw_;
    bool quoted_ = false;
};

// One record as written: the fields separated by commas, CR LF at its end,
// encoded for the file. Raises error 5 like writeRecordFile for a text field
// holding a double quote, or a character the reader would not give back
// (a Ctrl-Z or a NUL, machine/textreadback.h), naming it and its place.
// For writers that append records one by one.
QByteArray recordLine(const QList<RecordField>& fields);

// Writes whole files of records, CR LF after each record, with
// replaceFileWhole: a failure leaves the old file whole, a read-only file is
// kept (error 75) and a replaced file keeps its mode. Raises run-time errors
// (75 path/file access, 61 disk full) when it cannot. Refuses (error 5) a text field that holds a
// double quote, since the record form cannot hold one.
void writeRecordFile(const QString& path, const QList<QList<RecordField>>& records);
// True when the text can be written as one quoted record field.
bool fitsRecordText(const QString& s);
