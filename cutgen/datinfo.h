#pragma once
#include <QString>

// The one record of a DAT Information File: eight fields for a wing cut,
// four (paths and chords) for a foam cut.
struct DatInfoRecord {
    QString LeftDatPath;
    QString RightDatPath;
    double LeftChord = 0;
    double RightChord = 0;
    // Wing cuts only: the washout check boxes as "1" / "0" and the angle
    // boxes' texts exactly as typed.
    bool hasWashout = false;
    QString LeftWashout;
    QString RightWashout;
    QString LeftWashoutAngle;
    QString RightWashoutAngle;
};

// Replaces the file with the record: eight fields when hasWashout, else four.
// Raises error 5 for a path or text holding a double quote (the record form
// cannot hold one), 75 / 61 when the file cannot be written.
void writeDatInfo(const QString& path, const DatInfoRecord& record);

// Reads the four fields of a foam cut, or all eight of a wing cut
// (withWashout). A four-field record read with withWashout ends in error 62,
// which the wing window reports itself; a missing file is error 53.
DatInfoRecord readDatInfo(const QString& path, bool withWashout);

// The first two fields only: the left and right profile paths.
struct DatPaths {
    QString left;
    QString right;
};
DatPaths readDatPaths(const QString& path);
