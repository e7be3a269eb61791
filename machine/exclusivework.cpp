/*
 * Keeps the program's one slot for machine-driving work in file-level state. begin fills `running`
 * and returns a holder, and that holder's destructor empties the slot, clears any end request and
 * puts a setup held during the run in force. While the slot is full, begin and refuses show a
 * warning naming the running kind and its window instead of starting anything.
 */
#include "machine/exclusivework.h"
#include "machine/heldsetup.h"
#include "platform/dialogs.h"
#include <optional>
#include <utility>

namespace {
struct Running {
    WorkKind kind;
    QString where;
};
// The presence of a value, not a count, is the lock, so at most one work is recorded at a time.
std::optional<Running> running;
bool endRequestedFlag = false;

QString describe(WorkKind kind) {
    switch (kind) {
    case WorkKind::Generation: return QStringLiteral("a Cut File is being generated");
    case WorkKind::Cut: return QStringLiteral("a cut is running");
    case WorkKind::MovePlanning: return QStringLiteral("a move is being calculated");
    case WorkKind::PlannedMove: return QStringLiteral("a planned move is running");
    case WorkKind::Script: return QStringLiteral("a cutting script is running");
    case WorkKind::PortTest: return QStringLiteral("a port output test is pulsing the port");
    case WorkKind::Jog: return QStringLiteral("a jog is running");
    }
    return {};
}
} // namespace

// A moved-from holder is left holding nothing, so only one destructor releases the slot.
ExclusiveWork::ExclusiveWork(ExclusiveWork&& other) noexcept
    : held_(std::exchange(other.held_, false)) {}

ExclusiveWork::~ExclusiveWork() {
    if (!held_) return;
    held_ = false;
    running.reset();
    endRequestedFlag = false;
    // What Machine Setup applied during the work drives the machine from now on.
    putHeldSetupInForce();
}

// For example, command "Cut" meeting a Jog in "Jog Window" gives: Cut is not available now: a jog
// is running in "Jog Window". Stop it or let it finish, then try again.
QString ExclusiveWork::refusalText(const QString& command, WorkKind kind, const QString& where) {
    QString text = QStringLiteral("%1 is not available now: %2").arg(command, describe(kind));
    if (!where.isEmpty()) text += QStringLiteral(" in \"%1\"").arg(where);
    // Move planning has no Stop of its own.
    if (kind == WorkKind::MovePlanning) return text + QStringLiteral(". Let it finish, then try again.");
    return text + QStringLiteral(". Stop it or let it finish, then try again.");
}

ExclusiveWork ExclusiveWork::begin(WorkKind kind, const QString& where, const QString& command) {
    ExclusiveWork work;
    // A refused begin returns a default holder that tests false and whose destructor does nothing,
    // so it never empties the running work's slot.
    if (refuses(command)) return work;
    running = Running{kind, where};
    endRequestedFlag = false;
    work.held_ = true;
    return work;
}

bool ExclusiveWork::refuses(const QString& command) {
    if (!running) return false;
    dialogs().message(refusalText(command, running->kind, running->where), {}, Dialogs::Icon::Warning);
    return true;
}

bool ExclusiveWork::anyRunning() { return running.has_value(); }
bool ExclusiveWork::isRunning(WorkKind kind) { return running && running->kind == kind; }

void ExclusiveWork::endRunningWork() {
    if (running) endRequestedFlag = true;
}

bool ExclusiveWork::endRequested() { return endRequestedFlag; }
