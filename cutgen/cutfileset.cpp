#include "cutgen/cutfileset.h"
#include "cutgen/workingsetlock.h"
#include "machine/filereplace.h"
#include "platform/filesave/stagedfile.h"
#include "platform/programfolder.h"
#include "platform/runtimeerror.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPair>
#include <QRegularExpression>
#include <optional>

CutFileSet workingCutFileSet() {
    return {programFile(QStringLiteral("cut.ct1")), programFile(QStringLiteral("cut_cnt.ct2")),
            programFile(QStringLiteral("datinfo.ct3"))};
}

CutFileSet templateCutFileSet() {
    return {programFile(QStringLiteral("temp_cut.txt")),
            programFile(QStringLiteral("temp_cut_cnt.txt")),
            programFile(QStringLiteral("temp_datinfo.txt"))};
}

CutFileSet holdCutFileSet() {
    return {QStringLiteral("hold1"), QStringLiteral("hold2"), QStringLiteral("hold3")};
}

namespace {

// The companion with extension `ext` (".ct2" or ".ct3") of the chosen name.
QString companionOf(const QString& chosenPath, const QString& ext) {
    const QString lower = chosenPath.left(chosenPath.size() - 4) + ext;
    QString named = lower;
    for (qsizetype i = 0; i < 2; ++i) {
        const qsizetype at = named.size() - 3 + i;
        if (chosenPath.at(chosenPath.size() - 3 + i).isUpper()) named[at] = named[at].toUpper();
    }
    return QFileInfo::exists(named) || !QFileInfo::exists(lower) ? named : lower;
}

} // namespace

CutFileSet savedCutFileSet(const QString& chosenPath) {
    // A dialog always hands back a full path, far longer than four characters.
    if (chosenPath.size() < 4) raiseError(Err::InvalidProcedureCall);
    return {chosenPath, companionOf(chosenPath, QStringLiteral(".ct2")),
            companionOf(chosenPath, QStringLiteral(".ct3"))};
}

bool namesACompanion(const QString& chosenPath) {
    const QString ext = chosenPath.right(4);
    return ext.compare(QLatin1String(".ct2"), Qt::CaseInsensitive) == 0 ||
           ext.compare(QLatin1String(".ct3"), Qt::CaseInsensitive) == 0;
}

namespace {

constexpr QFileDevice::Permissions kNewFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
    QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

[[noreturn]] void accessError(const QString& what) {
    raiseError(Err::PathFileAccessError,
               runtimeErrorDescription(Err::PathFileAccessError) + QStringLiteral(": ") + what);
}

void checkSource(const QString& path) {
    if (!QFileInfo(path).isFile())
        raiseError(Err::FileNotFound, runtimeErrorDescription(Err::FileNotFound) +
                                          QStringLiteral(": ") + shown(path));
}

void checkTarget(const QString& path) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        accessError(shown(path) + QStringLiteral(" is a folder, not a file"));
    permissionsForReplacing(path, kNewFilePermissions);
    if (!QFileInfo(info.absolutePath()).isDir())
        raiseError(Err::PathNotFound, runtimeErrorDescription(Err::PathNotFound) +
                                          QStringLiteral(": ") + shown(info.absolutePath()));
}

// What a copy leaves beside its target while it works carries the mark of
// our leftovers (platform/filesave), so that only our own are ever swept:
// the staged copy (NAME.~wirebench-new-XXXXXX), the old file set aside
// while the new one takes its place (NAME.~wirebench-old-N) and, while the
// three are swapped, the list of the swap beside the first target
// (NAME.~wirebench-swap). The sweep's pattern is made of these names.
const QString kMark = QLatin1String(kLeftoverMark);
const QString kAsideKind = QStringLiteral("old-");
const QString kSwapKind = QStringLiteral("swap");

// A leftover of ours, by its name: what it belongs to, and what it is.
struct Leftover {
    QString target;   // NAME
    enum Kind { Staged, Aside, SwapList } kind = Staged;
    long aside = 0;   // N of an aside
};

// Reads a name as a leftover, built of the same names the copy writes:
// NAME + mark + (staged kind + six letters or digits | aside kind + N |
// swap kind), where the swap's list, itself staged before it is put in
// place, may carry a staged copy's ending as well.
std::optional<Leftover> leftoverNamed(const QString& name) {
    static const QRegularExpression pattern = [] {
        const QString mark = QRegularExpression::escape(kMark);
        const QString staged = QRegularExpression::escape(QLatin1String(kStagedKind)) + QStringLiteral("[A-Za-z0-9]{6}");
        return QRegularExpression(
            QStringLiteral("^((?:.+\\.[cC][tT][123])|hold[123])%1(?:(%2)|%3(\\d{1,9})|%4(%1%2)?)$")
                .arg(mark, staged, QRegularExpression::escape(kAsideKind), QRegularExpression::escape(kSwapKind)));
    }();
    const QRegularExpressionMatch m = pattern.match(name);
    if (!m.hasMatch()) return std::nullopt;
    Leftover l{m.captured(1)};
    if (m.hasCaptured(3)) {
        l.kind = Leftover::Aside;
        l.aside = m.captured(3).toLong();
    } else if (!m.hasCaptured(2) && !m.hasCaptured(4)) {
        l.kind = Leftover::SwapList;
    }
    return l;
}

// A name for the old file beside `target` that no file has yet.
QString freeAsideName(const QString& target) {
    for (int n = 0;; ++n) {
        const QString candidate = target + kMark + kAsideKind + QString::number(n);
        if (!QFileInfo::exists(candidate)) return candidate;
    }
}

// Copies `source` to a new staged file beside `target`; returns its name.
// The copy counts only once the disk confirmed all of it.
QString stageCopy(const QString& source, const QString& target) {
    StagedFile out(target, permissionsForReplacing(target, kNewFilePermissions));
    out.copyFrom(source);
    const QString name = out.keep();
    if (out.refusal()) raiseDiskRefusal(out.refusal());
    return name;
}

// One file of a swap: its staged copy goes in, the old file (when there
// was one) goes aside until all three are in place.
struct SwapEntry {
    QString target;
    QString staged;
    QString aside;   // empty when there was no old file

    bool placed() const { return !QFileInfo::exists(staged) && QFileInfo::exists(target); }
};

// The list of a swap, written whole and synced before its first rename,
// so that whoever finds it knows all three new copies are complete. Its
// names are relative to its own folder, so a set moved with its folder (a
// memory stick mounted elsewhere) is still finished where it lies now. It
// opens with its form and the number of files and closes with an end mark,
// so a list cut short at any byte is known as one.
const QByteArray kSwapListForm = "wirebench swap list 2";
const QByteArray kSwapListEnd = "end";

QByteArray swapListText(const QString& listFolder, const QList<SwapEntry>& entries) {
    const QDir folder(listFolder);
    auto relative = [&](const QString& f) { return f.isEmpty() ? f : folder.relativeFilePath(f); };
    QByteArray text = kSwapListForm + '\0' + QByteArray::number(entries.size()) + '\0';
    for (const SwapEntry& e : entries)
        for (const QString& f : {e.target, e.staged, e.aside}) text += QFile::encodeName(relative(f)) + '\0';
    return text + kSwapListEnd + '\0';
}

// A name of the list is one of ours only when it is relative and is what
// the copy makes beside that target.
bool isLeftoverOf(const QString& relativeName, const QString& target, Leftover::Kind kind) {
    if (relativeName.isEmpty() || QDir::isAbsolutePath(relativeName)) return false;
    // A staged copy's own name does not carry its target's any more.
    if (kind == Leftover::Staged && isStagedFileName(QFileInfo(relativeName).fileName()))
        return QFileInfo(relativeName).path() == QFileInfo(target).path();
    const std::optional<Leftover> l = leftoverNamed(QFileInfo(relativeName).fileName());
    return l && l->kind == kind && QFileInfo(relativeName).path() == QFileInfo(target).path() &&
           l->target == QFileInfo(target).fileName();
}

// The entries of a list, or nothing when it is not wholly a list of ours
// that names the target it lies beside: an unreadable, empty, cut short or
// foreign list cannot say which copies are complete.
std::optional<QList<SwapEntry>> readSwapList(const QString& listPath, const QString& listTarget) {
    QFile f(listPath);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QList<QByteArray> fields = f.readAll().split('\0');
    // The form, the count, three names per file, the end mark, and the
    // empty field after the last terminator.
    if (fields.size() < 4 || fields.takeFirst() != kSwapListForm || fields.takeLast() != QByteArray() ||
        fields.takeLast() != kSwapListEnd)
        return std::nullopt;
    bool counted = false;
    const qsizetype count = fields.takeFirst().toLongLong(&counted);
    if (!counted || count < 1 || fields.size() != count * 3) return std::nullopt;
    const QDir folder(QFileInfo(listPath).absolutePath());
    QList<SwapEntry> entries;
    for (qsizetype i = 0; i < fields.size(); i += 3) {
        const QString target = QFile::decodeName(fields[i]);
        const QString staged = QFile::decodeName(fields[i + 1]);
        const QString aside = QFile::decodeName(fields[i + 2]);
        if (target.isEmpty() || QDir::isAbsolutePath(target) || !isLeftoverOf(staged, target, Leftover::Staged) ||
            (!aside.isEmpty() && !isLeftoverOf(aside, target, Leftover::Aside)))
            return std::nullopt;
        auto inFolder = [&](const QString& name) {
            return name.isEmpty() ? name : QDir::cleanPath(folder.absoluteFilePath(name));
        };
        entries << SwapEntry{inFolder(target), inFolder(staged), inFolder(aside)};
    }
    if (entries.first().target != QDir::cleanPath(folder.absoluteFilePath(listTarget))) return std::nullopt;
    return entries;
}

// Puts every old file back and removes the new copies: the set as it was.
void undoSwap(const QList<SwapEntry>& entries) {
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (QFileInfo::exists(it->staged)) QFile::remove(it->staged);
        if (!it->aside.isEmpty() && QFileInfo::exists(it->aside))
            renameOver(it->aside, it->target);
        else if (it->aside.isEmpty() && !QFileInfo::exists(it->staged))
            QFile::remove(it->target);
    }
}

// Undoes a swap whose list cannot be read, by the names alone: every file
// of the folder with a staged copy or an old file aside may be one of the
// swap. Each gets its newest old file back and loses its staged copies. A
// file the swap made where there was none cannot be told from the
// operator's own and stays.
void undoSwapByNames(const QDir& folder) {
    QMap<QString, QPair<long, QString>> newestAside;   // target -> (N, file)
    QStringList staged;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const std::optional<Leftover> l = leftoverNamed(name);
        if (!l || l->kind == Leftover::SwapList) continue;
        if (l->kind == Leftover::Staged) {
            staged << name;
            continue;
        }
        const auto it = newestAside.constFind(l->target);
        if (it == newestAside.cend() || it->first < l->aside) newestAside[l->target] = {l->aside, name};
    }
    for (const QString& name : staged) QFile::remove(folder.filePath(name));
    for (auto it = newestAside.cbegin(); it != newestAside.cend(); ++it)
        renameOver(folder.filePath(it->second), folder.filePath(it.key()));
}

void removeAsides(const QList<SwapEntry>& entries) {
    for (const SwapEntry& e : entries)
        if (!e.aside.isEmpty()) QFile::remove(e.aside);
}

// Finishes a swap a killed copy left: all three new copies go in when all
// three are there (staged or already in place), else the old set is put
// back. Either way the set is one cut.
void finishSwap(const QString& listPath, const QList<SwapEntry>& entries) {
    bool complete = true;
    for (const SwapEntry& e : entries)
        complete = complete && (QFileInfo::exists(e.staged) || e.placed());
    for (const SwapEntry& e : entries) {
        if (!complete) break;
        if (QFileInfo::exists(e.staged) && renameOver(e.staged, e.target)) complete = false;
    }
    if (!complete) undoSwap(entries);
    QFile::remove(listPath);
    if (complete) removeAsides(entries);
}

// Swaps the staged copies in as one: the list first, then per file the
// old one aside and the new one in, then the list removed (the set is
// the new one from there on), then the old files.
void swapIn(const QList<QString>& targets, const QList<QString>& staged) {
    QList<SwapEntry> entries;
    for (int i = 0; i < targets.size(); ++i) {
        const QString aside = QFileInfo::exists(targets[i]) ? freeAsideName(targets[i]) : QString();
        entries << SwapEntry{QFileInfo(targets[i]).absoluteFilePath(), QFileInfo(staged[i]).absoluteFilePath(),
                             aside.isEmpty() ? aside : QFileInfo(aside).absoluteFilePath()};
    }
    const QString listPath = targets.first() + kMark + kSwapKind;
    {
        StagedFile list(listPath, kNewFilePermissions);
        list.write(swapListText(QFileInfo(listPath).absolutePath(), entries)) && list.commit();
        if (list.refusal()) {
            for (const QString& s : staged) QFile::remove(s);
            raiseDiskRefusal(list.refusal());
        }
    }
    for (const SwapEntry& e : entries) {
        DiskRefusal refused;
        if (!e.aside.isEmpty()) refused = renameOver(e.target, e.aside);
        if (!refused) refused = renameOver(e.staged, e.target);
        if (refused) {
            undoSwap(entries);
            QFile::remove(listPath);
            accessError(QStringLiteral("could not replace %1 (%2)").arg(shown(e.target), refused.reason()));
        }
    }
    QFile::remove(listPath);
    for (const SwapEntry& e : entries) syncFolder(QFileInfo(e.target).absolutePath());
    removeAsides(entries);
}

// Sweeps the leftovers in `folder`, of every target or of `onlyTarget`:
// interrupted swaps first, then staged copies nobody swapped in and old
// files whose new one is in place; an old file whose target is missing
// is put back.
void sweepLeftovers(const QString& folder, const QString& onlyTarget) {
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    // When unsure, undo: a list that cannot be read puts the old files
    // back by their names, after every readable list of the folder has
    // settled its own swap.
    QStringList unreadable;
    for (const QString& name : names) {
        const std::optional<Leftover> l = leftoverNamed(name);
        if (!l || l->kind != Leftover::SwapList) continue;
        if (!onlyTarget.isEmpty() && l->target != onlyTarget) continue;
        const std::optional<QList<SwapEntry>> entries = readSwapList(dir.filePath(name), l->target);
        if (entries) finishSwap(dir.filePath(name), *entries);
        else unreadable << dir.filePath(name);
    }
    if (!unreadable.isEmpty()) undoSwapByNames(dir);
    for (const QString& list : unreadable) QFile::remove(list);
    QMap<QString, QPair<long, QString>> newestAside;   // target -> (N, file)
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const std::optional<Leftover> l = leftoverNamed(name);
        if (!l || l->kind == Leftover::SwapList) continue;
        const QString target = l->target;
        if (!onlyTarget.isEmpty() && target != onlyTarget) continue;
        if (l->kind == Leftover::Staged || QFileInfo::exists(dir.filePath(target))) {
            QFile::remove(dir.filePath(name));
            continue;
        }
        // The later of two asides of a missing target is the one a
        // replacement was making when it stopped.
        const long n = l->aside;
        const auto it = newestAside.constFind(target);
        if (it == newestAside.cend() || it->first < n) {
            if (it != newestAside.cend()) QFile::remove(dir.filePath(it->second));
            newestAside[target] = {n, name};
        } else {
            QFile::remove(dir.filePath(name));
        }
    }
    for (auto it = newestAside.cbegin(); it != newestAside.cend(); ++it)
        renameOver(dir.filePath(it->second), dir.filePath(it.key()));
    // Staged copies no swap took in: those of copies (or other saves) that
    // were killed; a running writer's stay.
    sweepStaleStagedFiles(folder);
}

} // namespace

void copyCutFileSet(const CutFileSet& from, const CutFileSet& to) {
    const QList<QString> sources = from.files();
    // A saved set reached through links replaces the files they lead to.
    QList<QString> targets;
    for (const QString& t : to.files()) targets << fileSavedThrough(t);
    for (const QString& s : sources) checkSource(s);
    for (const QString& t : targets) checkTarget(t);
    // Another copy of the program on this folder may be copying into the
    // same set, or sweeping what a copy leaves beside it while it works.
    const WorkingSetLock lock = WorkingSetLock::take();
    // Saved sets live in the operator's folders, which start-up never
    // sweeps: a copy clears what an earlier killed copy of the same files
    // left, and nothing else there, except that a swap whose list cannot
    // be read puts back every old file kept aside in that folder, since
    // nothing says which were its own.
    for (const QString& t : targets) sweepLeftovers(QFileInfo(t).absolutePath(), QFileInfo(t).fileName());

    QList<QString> staged;
    try {
        for (int i = 0; i < sources.size(); ++i) staged << stageCopy(sources[i], targets[i]);
    } catch (...) {
        for (const QString& s : staged) QFile::remove(s);
        throw;
    }
    // Every copy is complete and on the disk: now the targets are swapped.
    swapIn(targets, staged);
}

void sweepCopyLeftovers(const QString& folder) { sweepLeftovers(folder, {}); }

void sweepLeftoversAtStart() {
    const WorkingSetLock lock = WorkingSetLock::take();
    // The sweep settles interrupted swaps before it takes any staged file
    // for a killed save's: a swap's list names its staged copies.
    for (const QString& folder : {programFolder(), QDir::currentPath()}) sweepCopyLeftovers(folder);
}

void removeCutFileSet(const CutFileSet& set) {
    QStringList kept;
    for (const QString& f : set.files())
        if (QFileInfo::exists(f) && !QFile::remove(f)) kept << shown(f);
    if (!kept.isEmpty()) accessError(QStringLiteral("could not delete %1").arg(kept.join(QStringLiteral(", "))));
}

void appendWholeNumberRecords(const QString& path, const std::vector<int32_t>& records) {
    QByteArray text;
    for (const int32_t r : records) {
        text += QByteArray::number(r);
        text += "\r\n";
    }
    const DiskRefusal refused = appendToFile(path, text);
    if (refused) raiseDiskRefusal(refused);
}
