/*
 * Implements the recording doubles and the base fixture. Each dialog method logs its call in shown
 * and answers from the front of its scripted queue, using the next entry once and falling back to
 * No or cancel when the queue is empty. Each port method keeps an in-memory register image per
 * port and logs the operation with a tick stamp, so tests can read back the bytes written and
 * when. SetUp points the program at a fresh temporary folder and installs every double. TearDown
 * unloads the forms, then removes the doubles and puts the outer priority object back.
 */
#include "tests/support/doubles.h"
#include "machine/formbase.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "platform/programfolder.h"
#include <QFile>
#include <QPrinter>

void RecordingDialogs::message(const QString& text, const QString& title, Icon icon) {
    shown.append({QStringLiteral("message"), text, title, icon, {}});
}

Dialogs::Answer RecordingDialogs::question(const QString& text, const QString& title) {
    shown.append({QStringLiteral("question"), text, title, Icon::Question, {}});
    // An empty script answers No, and each scripted answer is used once, in order.
    if (answers.empty()) return Answer::No;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

QString RecordingDialogs::input(const QString& prompt, const QString& title, const QString&,
                                bool* cancelled) {
    shown.append({QStringLiteral("input"), prompt, title, Icon::None, {}});
    // "\x01" is both the default when no text is scripted and a scripted cancel. A cancelled box
    // returns an empty string and sets *cancelled when a pointer is given.
    QString s = QStringLiteral("\x01");
    if (!inputs.empty()) { s = inputs.front(); inputs.pop_front(); }
    const bool cancel = s == QStringLiteral("\x01");
    if (cancelled) *cancelled = cancel;
    return cancel ? QString() : s;
}

QString RecordingDialogs::openFile(const FileRequest& request) {
    // The request title fills both text and title, and the whole request is kept in the record.
    shown.append({QStringLiteral("open"), request.title, request.title, Icon::None, request});
    if (files.empty()) return {};
    const QString f = files.front();
    files.pop_front();
    return f;
}

QString RecordingDialogs::saveFile(const FileRequest& request) {
    shown.append({QStringLiteral("save"), request.title, request.title, Icon::None, request});
    if (files.empty()) return {};
    const QString f = files.front();
    files.pop_front();
    return f;
}

bool RecordingDialogs::choosePrinter(QPrinter* printer, const QString& title) {
    shown.append({QStringLiteral("printer"), title, title, Icon::None, {}});
    bool print = false;
    if (!printers.empty()) { print = printers.front(); printers.pop_front(); }
    // Output goes to the PDF only when the scripted answer is print, a printer is given and
    // printToPdf is set; otherwise the printer is left untouched.
    if (print && printer && !printToPdf.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printToPdf);
    }
    return print;
}

QStringList RecordingDialogs::messages() const {
    QStringList out;
    for (const auto& s : shown)
        if (s.kind == QLatin1String("message")) out << s.text;
    return out;
}

int64_t RecordingPort::stamp() const {
    // Only a SteppingCounter gives stamps; any other source, or none, stamps every call 0.
    auto* stepping = dynamic_cast<SteppingCounter*>(tickSource);
    return stepping ? stepping->value() : 0;
}

void RecordingPort::PortOut(int16_t p, uint8_t value) {
    registers[p] = value;
    calls.append({QStringLiteral("out"), p, value, stamp()});
}
void RecordingPort::ClrPortBit(int16_t p, uint8_t bit) {
    // registers.value yields 0 for a port never written, so the image starts at 0x00. For example,
    // register 0x0F with bit 1 cleared becomes 0x0D.
    registers[p] = static_cast<uint8_t>(registers.value(p) & ~(1u << bit));
    calls.append({QStringLiteral("clr"), p, bit, stamp()});
}
void RecordingPort::SetPortBit(int16_t p, uint8_t bit) {
    registers[p] = static_cast<uint8_t>(registers.value(p) | (1u << bit));
    calls.append({QStringLiteral("set"), p, bit, stamp()});
}
void RecordingPort::NotPortBit(int16_t p, uint8_t bit) {
    registers[p] = static_cast<uint8_t>(registers.value(p) ^ (1u << bit));
    calls.append({QStringLiteral("not"), p, bit, stamp()});
}
int16_t RecordingPort::GetPortBit(int16_t p, uint8_t bit) {
    calls.append({QStringLiteral("get"), p, bit, stamp()});
    // The read is logged like a write; register 0x05 read at bit 2 gives 1.
    return (registers.value(p) >> bit) & 1;
}
QList<uint8_t> RecordingPort::outBytes() const {
    QList<uint8_t> out;
    for (const auto& c : calls)
        if (c.op == QLatin1String("out")) out << c.value;
    return out;
}
QList<int64_t> RecordingPort::outTicks() const {
    QList<int64_t> out;
    for (const auto& c : calls)
        if (c.op == QLatin1String("out")) out << c.tick;
    return out;
}

void HookedPort::PortOut(int16_t port, uint8_t value) {
    RecordingPort::PortOut(port, value);
    // The count already includes this write, so hookAt = 1 runs the hook right after the first
    // PortOut is logged.
    if (count(QStringLiteral("out")) == hookAt && hook) hook();
}

int RecordingPort::count(const QString& op) const {
    int n = 0;
    for (const auto& c : calls) n += c.op == op;
    return n;
}

void WirebenchTest::SetUp() {
    ASSERT_TRUE(folder.isValid());
    setProgramFolder(folder.path());
    resetMachineState();
    setDialogs(&dialogs);
    setShell(&shell);
    setSettingsStore(&store);
    // The same counter stamps the port calls and serves as the perf counter, so the stamps follow
    // the program's own timing reads.
    port.tickSource = &counter;
    setPortIo(&port);
    setPerfCounter(&counter);
    // The priority object that was in place is kept for TearDown to restore.
    outerPriority_ = setProcessPriority(&priority);
    setMainWindowLink(nullptr);
}

void WirebenchTest::TearDown() {
    // Forms are unloaded while the doubles are still installed, so port writes made on close are
    // still recorded.
    unloadAllForms();
    setMainWindowLink(nullptr);
    setPerfCounter(nullptr);
    setProcessPriority(outerPriority_);
    setPortIo(nullptr);
    setSettingsStore(nullptr);
    setShell(nullptr);
    setDialogs(nullptr);
    setProgramFolder(QString());
    resetMachineState();
}

QString WirebenchTest::path(const QString& name) const { return folder.filePath(name); }

void WirebenchTest::writeProgramFile(const QString& name, const QByteArray& content) {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray WirebenchTest::readProgramFile(const QString& name) const {
    QFile f(path(name));
    // A missing or unreadable file reads as empty.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}
