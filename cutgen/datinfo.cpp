/*
 * Stores and reads the one record of a DAT Information File in a fixed order: the left and right
 * paths, the left and right chords, then the four washout texts for a wing cut.
 */
#include "cutgen/datinfo.h"
#include "machine/textrecords.h"

void writeDatInfo(const QString& path, const DatInfoRecord& r) {
    QList<RecordField> fields{RecordField::text(r.LeftDatPath), RecordField::text(r.RightDatPath),
                              RecordField::number(r.LeftChord), RecordField::number(r.RightChord)};
    if (r.hasWashout)
        fields << RecordField::text(r.LeftWashout) << RecordField::text(r.RightWashout)
               << RecordField::text(r.LeftWashoutAngle) << RecordField::text(r.RightWashoutAngle);
    writeRecordFile(path, {fields});
}

DatInfoRecord readDatInfo(const QString& path, bool withWashout) {
    RecordReader in(path);
    DatInfoRecord r;
    r.LeftDatPath = in.readString();
    r.RightDatPath = in.readString();
    r.LeftChord = in.readDouble();
    r.RightChord = in.readDouble();
    // The caller decides whether the four washout fields follow, not the file. readDatPaths reads
    // only the first two fields.
    if (withWashout) {
        r.hasWashout = true;
        r.LeftWashout = in.readString();
        r.RightWashout = in.readString();
        r.LeftWashoutAngle = in.readString();
        r.RightWashoutAngle = in.readString();
    }
    return r;
}

DatPaths readDatPaths(const QString& path) {
    RecordReader in(path);
    DatPaths p;
    p.left = in.readString();
    p.right = in.readString();
    return p;
}
