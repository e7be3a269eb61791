/*
 * Checks QEMU's log of parallel-port writes against a plan the guest printed on its console.
 * readPlan turns STEP, RESTORE, QUIET and ASK lines into expectations for each step.
 * checkPortTrace then feeds each parsed write to a Checker, which treats writes to base + 7 as
 * step marks. Inside a step it judges every data or control change against that step's asks, the
 * last intended level, or the kernel's 0Ch write-back at a claim. The resulting TraceReport
 * gathers faults, write-backs and control changes with their durations, and describeTraceReport
 * renders it as text.
 */
#include "tracecheck.h"
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace {

// Offset of the mark register within the port; a write there starts the step numbered by its
// value, and endMark stops checking.
constexpr unsigned markRegister = 7;
constexpr unsigned endMark = 0xFF;
// The kernel's saved control register of a device that never held the port.
constexpr unsigned kernelControl = 0x0C;
// The lines a register drives: all eight data pins; the four control pins
// and the direction bit that turns the data pins into inputs.
constexpr unsigned lineMask[2] = {0xFF, 0x2F};
const char* const registerName[2] = {"data", "control"};

// One logged port write: its offset from the port base and the value written.
struct Write {
    double seconds = -1;   // host time; -1 without time stamps
    unsigned offset = 0;
    unsigned value = 0;
};

// Picks a write out of a trace line. The time stamp is taken only when an '@' comes before the
// event name, and the +7 and +6 skip "addr 0x" and "val 0x" so strtoul reads just the hex digits.
bool parseWrite(const std::string& line, Write* write) {
    const auto event = line.find("parallel_ioport_write");
    const auto addr = line.find("addr 0x");
    const auto val = line.find("val 0x");
    if (event == std::string::npos || addr == std::string::npos || val == std::string::npos) return false;
    const auto at = line.find('@');
    if (at != std::string::npos && at < event) write->seconds = std::strtod(line.c_str() + at + 1, nullptr);
    write->offset = unsigned(std::strtoul(line.c_str() + addr + 7, nullptr, 16));
    write->value = unsigned(std::strtoul(line.c_str() + val + 6, nullptr, 16));
    return true;
}

// One expectation of a step for a register, with 0 for data and 1 for control.
struct Ask {
    int reg;
    char kind;   // '=' value, '^' toggle, 'b' bits that may change, 'j' jog
    unsigned value;
    unsigned stepLines = 0;   // a jog's
};

struct Plan {
    std::map<int, std::vector<Ask>> asks;
    std::set<int> mustRestore;
    std::set<int> quiet;
    std::vector<std::string> texts;
};

// Each console line is a tag and a step number, and steps outside 0..254 are dropped, so 255 (the
// end mark) never carries expectations. ASK takes its kind and hex in one word ("=3F", "^04") or a
// word followed by separate hex ("bits 03", "jog 0A 01"). texts holds 256 entries so any mark
// value can index it.
Plan readPlan(const std::string& console) {
    Plan plan;
    plan.texts.resize(256);
    std::istringstream in(console);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string tag, reg, what;
        int step = -1;
        words >> tag >> step;
        if (step < 0 || step > 254) continue;
        if (tag == "STEP") {
            std::getline(words >> std::ws, plan.texts[size_t(step)]);
        } else if (tag == "RESTORE") {
            plan.mustRestore.insert(step);
        } else if (tag == "QUIET") {
            plan.quiet.insert(step);
        } else if (tag == "ASK" && (words >> reg >> what) && (reg == "data" || reg == "control")) {
            Ask ask{reg == "data" ? 0 : 1, what[0], 0};
            std::string hex = what.substr(1), steps;
            if (what == "bits" || what == "jog") {
                words >> hex;
                ask.kind = what[0];
            }
            if (what == "jog") words >> steps;
            ask.value = unsigned(std::strtoul(hex.c_str(), nullptr, 16));
            ask.stepLines = unsigned(std::strtoul(steps.c_str(), nullptr, 16));
            // The kind is checked again, so an ASK whose word starts with any other sign adds
            // nothing.
            if (std::string("=^bj").find(ask.kind) != std::string::npos) plan.asks[step].push_back(ask);
        }
    }
    return plan;
}

// Two hex digits and an "h"; for example, 12 gives "0Ch".
std::string hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02Xh", value);
    return text;
}

// Walks the writes in log order, keeping each register's current level (lines_), whether that
// level is known, and the level last asked for (intended_). A control change to the kernel's 0Ch
// opens a pending write-back, which closes when the lines go back or move to an asked level.
class Checker {
public:
    Checker(const Plan& plan, TraceReport& report) : plan_(plan), report_(report) {}

    // Before the first mark every data or control write is taken as intended, so the starting
    // levels become what the programs are held to.
    void take(const Write& w) {
        if (w.offset == markRegister) return mark(w);
        // Offset 0 is data and offset 2 is control; anything else is -1 and, inside a step, a
        // fault.
        const int reg = w.offset == 0 ? 0 : w.offset == 2 ? 1 : -1;
        if (!checking_) {
            if (reg >= 0) set(reg, w.value & lineMask[reg], true);
            return;
        }
        if (reg < 0) return fault(w, "a write to base + " + std::to_string(w.offset));
        const unsigned now = w.value & lineMask[reg];
        // A quiet step faults on any data or control write, even one that leaves the lines
        // unchanged, yet the write is still judged below.
        if (plan_.quiet.count(step_))
            fault(w, std::string(registerName[reg]) + " written (" + hex(now) + ") in a step that writes nothing");
        // A write of the level already on the lines changes nothing and is not checked against the
        // asks.
        if (known_[reg] && now == lines_[reg]) return;
        if (reg == 1) noteControlChange(now, w.seconds);
        // Back to the level the programs last asked for (a claim putting
        // back what the kernel changed).
        if (known_[reg] && now == intended_[reg]) {
            if (reg == 1 && pending_) closeWriteBack(now, w.seconds);
            return set(reg, now, false);
        }
        if (asked(reg, now)) {
            if (reg == 1 && pending_) closeWriteBack(now, w.seconds);
            return set(reg, now, true);
        }
        // Only one write-back is open at a time; while one is pending, a further change to 0Ch is
        // judged like any other level.
        if (reg == 1 && now == kernelControl && !pending_) {
            pending_ = true;
            pendingBefore_ = lines_[1];
            pendingStart_ = w.seconds;
            return set(reg, now, false);
        }
        fault(w, std::string(registerName[reg]) + " " + (known_[reg] ? hex(lines_[reg]) : "unknown") +
                     " -> " + hex(now) + ", a level no program asked for");
        set(reg, now, false);
    }

    // Closes the last step; a trace without the end mark is reported as a fault.
    void finish() {
        closeStep();
        if (!report_.ended) report_.faults.push_back("the guest never marked the end of its steps");
    }

private:
    // Marks after the end mark are ignored. The end mark also ends the timing of the control
    // change still running, so the last change gets a duration.
    void mark(const Write& w) {
        if (report_.ended) return;
        closeStep();
        if (w.value == endMark) {
            closeControlChange(w.seconds);
            report_.ended = true;
            checking_ = false;
            return;
        }
        checking_ = true;
        step_ = int(w.value);
        ++report_.stepsSeen;
    }

    // A write-back still pending at the step's end is recorded with -1 ms, which is shown as kept.
    // In a RESTORE step the control lines must end at the intended level; for example, intended
    // 04h but left at 0Ch is a fault.
    void closeStep() {
        if (pending_) {
            report_.writeBacks.push_back({step_, pendingBefore_, lines_[1], -1});
            pending_ = false;
        }
        if (checking_ && plan_.mustRestore.count(step_) && lines_[1] != intended_[1])
            report_.faults.push_back("step " + std::to_string(step_) + " (" + plan_.texts[size_t(step_)] +
                                     "): the claim left the control lines at " + hex(lines_[1]) +
                                     " instead of putting back " + hex(intended_[1]));
    }

    // Ends the timing of the previous control change at this write and opens a new record from the
    // old level to the new one.
    void noteControlChange(unsigned now, double seconds) {
        closeControlChange(seconds);
        report_.controlChanges.push_back({step_, lines_[1], now, -1});
        changeStart_ = seconds;
    }

    // A duration needs time stamps at both ends; without them the record keeps -1 and is shown as
    // kept to the end.
    void closeControlChange(double seconds) {
        if (report_.controlChanges.empty() || changeStart_ < 0 || seconds < 0) return;
        TraceControlChange& last = report_.controlChanges.back();
        if (last.milliseconds < 0) last.milliseconds = (seconds - changeStart_) * 1000.0;
        changeStart_ = -1;
    }

    void closeWriteBack(unsigned after, double seconds) {
        const double ms = seconds >= 0 && pendingStart_ >= 0 ? (seconds - pendingStart_) * 1000.0 : -1;
        report_.writeBacks.push_back({step_, pendingBefore_, after, ms});
        pending_ = false;
    }

    // Tells whether this step's asks allow the new level. For example, 'b' with value 03h, lines
    // at 05h and a write of 06h: the difference 03h lies inside the allowed bits, so it passes.
    // '^' and 'b' need the current level to be known.
    bool asked(int reg, unsigned now) const {
        const auto it = plan_.asks.find(step_);
        if (it == plan_.asks.end()) return false;
        for (const Ask& a : it->second) {
            if (a.reg != reg) continue;
            const unsigned mask = lineMask[reg];
            if (a.kind == '=' && now == (a.value & mask)) return true;
            if (a.kind == '^' && known_[reg] && now == ((lines_[reg] ^ a.value) & mask)) return true;
            if (a.kind == 'b' && known_[reg] && ((now ^ lines_[reg]) & ~a.value & mask) == 0) return true;
            // A jog puts out its pattern with step lines high, or takes
            // step lines low.
            if (a.kind == 'j' && (now & ~a.stepLines) == (a.value & ~a.stepLines)) return true;
            if (a.kind == 'j' && known_[reg] && (now & ~lines_[reg]) == 0 &&
                ((now ^ lines_[reg]) & ~a.stepLines) == 0)
                return true;
        }
        return false;
    }

    void set(int reg, unsigned value, bool intended) {
        lines_[reg] = value;
        known_[reg] = true;
        if (intended) intended_[reg] = value;
    }

    void fault(const Write& w, const std::string& what) {
        char at[32] = "";
        if (w.seconds >= 0) std::snprintf(at, sizeof at, " (at %.6f)", w.seconds);
        report_.faults.push_back("step " + std::to_string(step_) + " (" + plan_.texts[size_t(step_)] + "): " +
                                 what + at);
    }

    const Plan& plan_;
    TraceReport& report_;
    bool checking_ = false;
    int step_ = 0;
    unsigned lines_[2] = {};
    bool known_[2] = {};
    // The levels our programs last asked for (before the first step: the
    // levels the port had).
    unsigned intended_[2] = {};
    // Set while the control lines sit at 0Ch after a claim and have not yet gone back;
    // pendingBefore_ and pendingStart_ hold the level before it and the time it began.
    bool pending_ = false;
    unsigned pendingBefore_ = 0;
    double pendingStart_ = -1;
    double changeStart_ = -1;   // when the last control change began
};

}  // namespace

// Copies the step texts into the report so describeTraceReport can name steps without the plan.
TraceReport checkPortTrace(const std::string& trace, const std::string& console) {
    TraceReport report;
    const Plan plan = readPlan(console);
    report.stepTexts = plan.texts;
    Checker checker(plan, report);
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line))
        if (Write w; parseWrite(line, &w)) checker.take(w);
    checker.finish();
    return report;
}

// Each write-back prints as "before -> 0Ch -> after". It is marked "put back" when the lines
// returned to the level before the claim, and "asked" otherwise.
std::string describeTraceReport(const TraceReport& report) {
    std::ostringstream out;
    out << "port trace: " << report.stepsSeen << " steps checked, " << report.writeBacks.size()
        << " write-backs at claims, " << report.faults.size() << " faults\n";
    for (const TraceWriteBack& b : report.writeBacks) {
        out << "WRITE-BACK step " << b.step << " (" << report.stepTexts[size_t(b.step)] << "): control "
            << hex(b.before) << " -> " << hex(kernelControl);
        if (b.milliseconds < 0) {
            out << ", kept";
        } else {
            char ms[32];
            std::snprintf(ms, sizeof ms, "%.3f ms", b.milliseconds);
            out << " -> " << hex(b.after) << (b.after == b.before ? " (put back) after " : " (asked) after ")
                << ms;
        }
        out << "\n";
    }
    for (const TraceControlChange& c : report.controlChanges) {
        out << "CONTROL step " << c.step << " (" << report.stepTexts[size_t(c.step)] << "): " << hex(c.from)
            << " -> " << hex(c.to);
        if (c.milliseconds < 0) {
            out << ", kept to the end\n";
        } else {
            char ms[32];
            std::snprintf(ms, sizeof ms, " for %.3f ms\n", c.milliseconds);
            out << ms;
        }
    }
    for (const std::string& f : report.faults) out << "FAULT " << f << "\n";
    return out.str();
}
