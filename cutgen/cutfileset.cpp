#include "cutgen/cutfileset.h"
#include "machine/filereplace.h"
#include "platform/programfolder.h"
#include "platform/runtimeerror.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPair>
#include <QRegularExpression>
#include <QTemporaryFile>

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

// What a copy leaves beside its target while it works carries this mark,
// which no other program writes, so that only our own leftovers are ever
// swept: the staged copy (NAME.~wirebench-new-XXXXXX) and the old file set
// aside while the new one takes its place (NAME.~wirebench-old-N).
const QString kStagedMark = QStringLiteral(".~wirebench-new-");
const QString kAsideMark = QStringLiteral(".~wirebench-old-");

// A name for the old file beside `target` that no file has yet.
QString freeAsideName(const QString& target) {
    for (int n = 0;; ++n) {
        const QString candidate = target + kAsideMark + QString::number(n);
        if (!QFileInfo::exists(candidate)) return candidate;
    }
}

// Copies `source` to a new temporary file beside `target`; returns its name.
QString stageCopy(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        accessError(QStringLiteral("could not read %1 (%2)").arg(shown(source), in.errorString()));
    QTemporaryFile out(target + kStagedMark + QStringLiteral("XXXXXX"));
    out.setAutoRemove(true);
    if (!out.open())
        accessError(QStringLiteral("could not write beside %1 (%2)")
                        .arg(shown(target), out.errorString()));
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            accessError(QStringLiteral("could not read %1 (%2)").arg(shown(source), in.errorString()));
        if (n == 0) break;
        if (out.write(buffer, n) != n)
            accessError(QStringLiteral("could not write %1 (%2)").arg(shown(target), out.errorString()));
    }
    if (!out.flush())
        accessError(QStringLiteral("could not write %1 (%2)").arg(shown(target), out.errorString()));
    if (!out.setPermissions(permissionsForReplacing(target, kNewFilePermissions)))
        accessError(QStringLiteral("could not write %1 (%2)").arg(shown(target), out.errorString()));
    out.setAutoRemove(false);
    const QString name = out.fileName();
    out.close();
    return name;
}

struct Placed {
    QString target;
    QString aside;   // the old file, empty when there was none
};

void rollBack(const QList<Placed>& placed) {
    for (auto it = placed.crbegin(); it != placed.crend(); ++it) {
        QFile::remove(it->target);
        if (!it->aside.isEmpty()) QFile::rename(it->aside, it->target);
    }
}

} // namespace

namespace {

// Sweeps the leftovers in `folder`, of every target or of `onlyTarget`.
void sweepLeftovers(const QString& folder, const QString& onlyTarget) {
    static const QRegularExpression leftover(QStringLiteral(
        "^((?:.+\\.[cC][tT][123])|hold[123])\\.~wirebench-(?:new-[A-Za-z0-9]{6}|old-(\\d{1,9}))$"));
    const QDir dir(folder);
    QMap<QString, QPair<long, QString>> newestAside;   // target -> (N, file)
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = leftover.match(name);
        if (!m.hasMatch()) continue;
        const QString target = m.captured(1);
        if (!onlyTarget.isEmpty() && target != onlyTarget) continue;
        if (m.captured(2).isEmpty() || QFileInfo::exists(dir.filePath(target))) {
            QFile::remove(dir.filePath(name));
            continue;
        }
        // The later of two asides of a missing target is the one a
        // replacement was making when it stopped.
        const long n = m.captured(2).toLong();
        const auto it = newestAside.constFind(target);
        if (it == newestAside.cend() || it->first < n) {
            if (it != newestAside.cend()) QFile::remove(dir.filePath(it->second));
            newestAside[target] = {n, name};
        } else {
            QFile::remove(dir.filePath(name));
        }
    }
    for (auto it = newestAside.cbegin(); it != newestAside.cend(); ++it)
        QFile::rename(dir.filePath(it->second), dir.filePath(it.key()));
}

} // namespace

void copyCutFileSet(const CutFileSet& from, const CutFileSet& to) {
    const QList<QString> sources = from.files();
    const QList<QString> targets = to.files();
    for (const QString& s : sources) checkSource(s);
    for (const QString& t : targets) checkTarget(t);
    // Saved sets live in the operator's folders, which start-up never
    // sweeps: a copy clears what an earlier killed copy of the same files
    // left, and nothing else there.
    for (const QString& t : targets) sweepLeftovers(QFileInfo(t).absolutePath(), QFileInfo(t).fileName());

    QList<QString> staged;
    try {
        for (int i = 0; i < sources.size(); ++i) staged << stageCopy(sources[i], targets[i]);
    } catch (...) {
        for (const QString& s : staged) QFile::remove(s);
        throw;
    }

    // Every copy is complete: now the targets are swapped in, the old files
    // kept aside until all three are in place.
    QList<Placed> placed;
    for (int i = 0; i < targets.size(); ++i) {
        Placed p{targets[i], {}};
        bool ok = true;
        if (QFileInfo::exists(p.target)) {
            p.aside = freeAsideName(p.target);
            ok = QFile::rename(p.target, p.aside);
            if (!ok) p.aside.clear();
        }
        if (ok) {
            ok = QFile::rename(staged[i], p.target);
            if (!ok && !p.aside.isEmpty()) QFile::rename(p.aside, p.target);
        }
        if (!ok) {
            rollBack(placed);
            for (int k = i; k < staged.size(); ++k) QFile::remove(staged[k]);
            accessError(QStringLiteral("could not replace %1").arg(shown(p.target)));
        }
        placed << p;
    }
    for (const Placed& p : placed)
        if (!p.aside.isEmpty()) QFile::remove(p.aside);
}

void sweepCopyLeftovers(const QString& folder) { sweepLeftovers(folder, {}); }

void removeCutFileSet(const CutFileSet& set) {
    for (const QString& f : set.files())
        if (QFileInfo::exists(f) && !QFile::remove(f))
            accessError(QStringLiteral("could not delete %1").arg(shown(f)));
}

void appendWholeNumberRecords(const QString& path, const std::vector<int32_t>& records) {
    QByteArray text;
    for (const int32_t r : records) {
        text += QByteArray::number(r);
        text += "\r\n";
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        accessError(QStringLiteral("could not write %1 (%2)").arg(shown(path), f.errorString()));
    if (f.write(text) != text.size() || !f.flush())
        accessError(QStringLiteral("could not write %1 (%2)").arg(shown(path), f.errorString()));
}
