#pragma once
#include "platform/counter.h"
#include "platform/dialogs.h"
#include "platform/portio.h"
#include "platform/settingsstore.h"
#include "platform/shell.h"
#include "tests/support/fakepriority.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdlib>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// Records every message and answers from a script. An unscripted question
// answers No, an unscripted input box and file dialog answer cancel, an
// unscripted printer dialog answers cancel.
class RecordingDialogs : public Dialogs {
public:
    struct Shown {
        QString kind;    // "message", "question", "input", "open", "save", "printer"
        QString text;    // message text or prompt
        QString title;   // title as given (empty = program title)
        Icon icon = Icon::None;
        FileRequest request;
    };
    QList<Shown> shown;
    std::deque<Answer> answers;
    std::deque<QString> inputs;      // input box texts; "\x01" means cancel
    std::deque<QString> files;       // chosen paths; empty means cancel
    std::deque<bool> printers;       // printer dialog: true = print
    QString printToPdf;              // when set, the printer writes this PDF file

    void message(const QString& text, const QString& title, Icon icon) override;
    Answer question(const QString& text, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText,
                  bool* cancelled) override;
    QString openFile(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;
    bool choosePrinter(QPrinter* printer, const QString& title) override;

    QStringList messages() const;    // texts of the OK message boxes, in order
};

class RecordingShell : public Shell {
public:
    QStringList opened;
    QStringList started;
    QList<int> niceAtStart;   // the asking thread's nice value at each open or start
    bool startResult = true;
    bool openUrl(const QString& address) override {
        opened << address;
        niceAtStart << processPriority().niceValue();
        return true;
    }
    bool startProgram(const QString& path, const QStringList&, bool) override {
        started << path;
        niceAtStart << processPriority().niceValue();
        return startResult;
    }
};

class FakeSettingsStore : public SettingsStore {
public:
    QHash<QString, QString> values;   // "key\\path|value" -> text
    bool readText(const QString& keyPath, const QString& valueName, QString* value) override {
        const auto it = values.find(keyPath + QLatin1Char('|') + valueName);
        if (it == values.end()) { if (value) value->clear(); return false; }
        if (value) *value = *it;
        return true;
    }
};

// Keeps the registers of any port in memory and logs every call with the
// test counter's value at the time.
class RecordingPort : public PortIo {
public:
    struct Call {
        QString op;         // "out", "clr", "set", "not", "get"
        int16_t port;
        uint8_t value;      // byte for out, bit number otherwise
        int64_t tick;       // perfCounter().now() is not read; see tickSource
    };
    QList<Call> calls;
    QHash<int, uint8_t> registers;
    PerfCounter* tickSource = nullptr;   // when set, its value() stamps each call

    void PortOut(int16_t port, uint8_t value) override;
    void ClrPortBit(int16_t port, uint8_t bit) override;
    void SetPortBit(int16_t port, uint8_t bit) override;
    void NotPortBit(int16_t port, uint8_t bit) override;
    int16_t GetPortBit(int16_t port, uint8_t bit) override;
    QString backendName(int16_t) override { return QStringLiteral("recording"); }

    // The bytes written with PortOut, in order.
    QList<uint8_t> outBytes() const;
    // The counter's value at each PortOut, in order.
    QList<int64_t> outTicks() const;
    int count(const QString& op) const;
private:
    int64_t stamp() const;
};

// Runs a hook at a chosen PortOut (the first is 1), as an operator's click
// arriving between two steps would.
class HookedPort : public RecordingPort {
public:
    int hookAt = -1;
    std::function<void()> hook;
    void PortOut(int16_t port, uint8_t value) override;
};

// Sets ZEPH_BACKEND for one scope and puts the run's choice back after,
// unset when it was unset.
class BackendChoiceScope {
public:
    BackendChoiceScope() : old_(std::getenv("ZEPH_BACKEND") ? std::getenv("ZEPH_BACKEND") : "") {}
    ~BackendChoiceScope() {
        if (old_.empty()) unsetenv("ZEPH_BACKEND");
        else setenv("ZEPH_BACKEND", old_.c_str(), 1);
    }
    BackendChoiceScope(const BackendChoiceScope&) = delete;
    BackendChoiceScope& operator=(const BackendChoiceScope&) = delete;
    void choose(const char* choice) { setenv("ZEPH_BACKEND", choice, 1); }

private:
    std::string old_;
};

// Base fixture: machine state zero, the doubles installed, the program
// folder a fresh temporary folder; all undone afterwards.
class WirebenchTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes a file into the program folder (CR LF kept as given).
    void writeProgramFile(const QString& name, const QByteArray& content);
    QByteArray readProgramFile(const QString& name) const;
    QString path(const QString& name) const;

    QTemporaryDir folder;
    RecordingDialogs dialogs;
    RecordingShell shell;
    FakeSettingsStore store;
    RecordingPort port;
    SteppingCounter counter{1000};   // 1 µs per read at 1e9 ticks per second
    FakePriority priority;

private:
    ProcessPriority* outerPriority_ = nullptr;
};
