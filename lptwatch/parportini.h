#pragma once
#include <QList>
#include <QPair>
#include <QString>

// parport.ini, the settings file of lptwatch: one section "misc" of
// key=value lines, in 8-bit text or in UTF-16 with its byte-order mark,
// written back as it came. Linux has no Windows folder, so the file lives in the
// user's configuration folder. It is written by hand rather than through
// QSettings so that keys keep the order in which they were first written and
// lines of other sections or unknown keys survive.
class ParportIni {
public:
    // Reads the file once; a missing file, section or key gives defaults.
    ParportIni();

    // The key's value as a decimal whole number; the default when the key is
    // missing or its value is not such a number.
    int readInteger(const QString& key, int defaultValue) const;
    // Any non-zero number reads as true.
    bool readBool(const QString& key, bool defaultValue) const;

    using Entries = QList<QPair<QString, int>>;
    // Sets these keys of "misc" (existing keys in place, new ones appended in
    // the given order), replacing the file as a whole only once the disk
    // took all of it; every other line stays byte for byte. False, with the
    // system's reason in `why`, when it could not be written: the old file
    // is then kept whole.
    static bool write(const Entries& entries, QString* why = nullptr);
    // What the operator is told when write() failed for that reason.
    static QString writeFailure(const QString& why);
    // write(), telling the operator when it failed, unless the last save
    // failed the same way and was told already (the two windows save one
    // after the other at program end).
    static void save(const Entries& entries);

    static QString path();
    // Tests keep the file in a folder of their own; empty restores the
    // user's configuration folder.
    static void setFolder(const QString& folder);

private:
    QList<QPair<QString, QString>> values_;
};
