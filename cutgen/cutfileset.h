#pragma once
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

// The three files of a cut: the Cut File (one port byte per Tick), the Count
// File (a running Tick count per profile segment, a 0 record per delay
// point) and the DAT Information File (one DatInfo record).
struct CutFileSet {
    QString cut;
    QString count;
    QString datInfo;

    QList<QString> files() const { return {cut, count, datInfo}; }
};

// The working set in the program folder: cut.ct1, cut_cnt.ct2, datinfo.ct3.
CutFileSet workingCutFileSet();
// The empty templates a generation starts from: temp_cut.txt,
// temp_cut_cnt.txt, temp_datinfo.txt in the program folder.
CutFileSet templateCutFileSet();
// The generator's backups hold1, hold2, hold3. They carry no folder: they
// are made in the current working directory, wherever a file dialog last
// left it.
CutFileSet holdCutFileSet();

// A saved set from the name the operator chose: the Cut File under that
// name unchanged, the companions under the name less its last four
// characters followed by ".ct2" and ".ct3". The letters c and t take the
// case of the chosen extension's first two letters, as sets copied from
// Windows keep it (PANEL.CT1 with PANEL.CT2 and PANEL.CT3; panel.txt gives
// panel.ct2). A companion that exists only under the lower-case name (an
// upper-case set saved by an earlier version) is that file. Save, Load and
// a script's cut line all name a set by this one rule, so a save replaces
// exactly the files a load reads.
CutFileSet savedCutFileSet(const QString& chosenPath);
// True when the chosen name would itself be one of its companions (a name
// ending in ".ct2" or ".ct3"), so that saving under it would write the
// Count or DAT Information File over the Cut File.
bool namesACompanion(const QString& chosenPath);

// Copies every file of `from` over the matching file of `to`, all three or
// none: each is first copied to a staged file beside its target, and the
// targets are replaced only when the disk confirmed all three copies. The
// swap is listed beside the first target before its first rename, so a
// copy killed during it is finished by the next sweep. Replaced files keep
// their mode, owner and group. The copy holds the working set's lock
// (error 70 naming the program that holds it instead). A failure
// (a missing source, a read-only target, a full disk) raises a run-time error
// whose description names the file and the cause, and leaves every target
// as it was. Leftovers of an earlier killed copy of the same targets are
// cleared first; the rest of the target folder is not touched, but for
// the old files kept aside there when that copy's swap list cannot be
// read (sweepCopyLeftovers), which are put back.
void copyCutFileSet(const CutFileSet& from, const CutFileSet& to);

// Clears a folder of what copies killed part-way left beside their
// targets, marked as only these copies mark them: the list of a swap in
// progress (NAME.~wirebench-swap), the staged copies
// (NAME.~wirebench-new-XXXXXX) and the old files kept aside
// (NAME.~wirebench-old-N), where NAME is a file of a cut-file set (.ct1,
// .ct2, .ct3) or a generator backup (hold1 to hold3). A listed swap is
// finished when all three new copies are there (staged or in place) and
// undone otherwise, so a set is never left of two cuts; a list that
// cannot be read (damaged, cut short, empty, or not of this form) undoes
// it, putting every old file kept aside back. The list names its files
// relative to its own folder, so a folder moved elsewhere is swept alike. Unlisted, an old
// file whose target is missing is the only copy left of it and is put back
// under its name. Files that cannot be removed are left; nothing is
// reported.
void sweepCopyLeftovers(const QString& folder);
// The sweep of a start: the program folder (the working set, and saved
// sets kept beside it) and the current directory (the generator's
// backups), under the working set's lock, since a copy of the program
// running on the same folder may be in the middle of a swap there. While
// one does, nothing is swept and error 70 names it.
void sweepLeftoversAtStart();

// Deletes the files of a set that exist (the generator's backups after a
// run). Files that cannot be deleted raise error 75 naming them, after
// every other one is gone.
void removeCutFileSet(const CutFileSet& set);

// Appends whole-number records (CR LF each) to a Cut or Count File, the way
// the generator grows the working set; a missing file is made. Error 61
// when the disk is full, 75 when the file cannot be written.
void appendWholeNumberRecords(const QString& path, const std::vector<int32_t>& records);
