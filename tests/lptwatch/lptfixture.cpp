/*
 * Builds the shared test fixture for lptwatch and a double for a real port. SetUp points
 * parport.ini at a temporary folder, installs the recording platform and clears the registers of
 * the three standard bases. initPorts then sends port lookups through a resolver that hides the
 * bases in `absent`, so it has to run before the windows are built. TearDown undoes these steps in
 * the reverse order. WatchedRealPort wraps the virtual port for one base and counts how often it
 * is read and snapshotted; while the port is held it drops writes and shows only the registers set
 * in `knownWhileHeld`.
 */
#include "tests/lptwatch/lptfixture.h"
#include "lptwatch/parportini.h"
#include "lptwatch/portaccess.h"
#include "platform/portbackend/portbackend.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

// The array reference fixes the count at eight, one panel per bit, and the captions come back in
// panel order.
QStringList texts(ClickPanel* const (&panels)[8]) {
    QStringList list;
    for (ClickPanel* panel : panels)
        list << panel->text();
    return list;
}

void LptWatchTest::SetUp() {
    ASSERT_TRUE(iniDir.isValid());
    ParportIni::setFolder(iniDir.path());
    setLptPlatform(&platform);
    // Status (offset 1) is cleared through setReg like the others, so it is set from the device
    // side; each test starts from all-zero ports whatever an earlier test left.
    for (uint16_t base : {0x378, 0x278, 0x3BC}) {
        setReg(base, 0, 0);
        setReg(base, 1, 0);
        setReg(base, 2, 0);
    }
}

void LptWatchTest::TearDown() {
    // The windows go first so that their settings are written while the ini folder and platform
    // are still installed; only then are the resolver, platform and folder reset.
    destroyWindows();
    setPortBackendResolver({});
    setLptPlatform(nullptr);
    ParportIni::setFolder(QString());
}

void LptWatchTest::initPorts() {
    // The lambda reads `absent` through `this` at lookup time, so a test can change the set and
    // call initPorts again, as the readiness test does.
    setPortBackendResolver([this](uint16_t base) -> PortBackend* {
        return absent.contains(base) ? nullptr : portBackendFor(base);
    });
    InitPortAccess();
}

void LptWatchTest::createWindows() {
    initPorts();
    monitor = std::make_unique<MonitorWindow>();
    bitSetter = std::make_unique<BitSetter>();
}

void LptWatchTest::destroyWindows() {
    monitor.reset();
    bitSetter.reset();
}

void LptWatchTest::rightClick(ClickPanel* cell) {
    QTest::mouseClick(cell, Qt::RightButton);
    // Only a popup that actually opened is closed, so a click on a cell that opens no menu leaves
    // nothing to close.
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
}

void LptWatchTest::writeIni(const QString& text) {
    QFile file(QDir(iniDir.path()).filePath(QStringLiteral("parport.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write(text.toUtf8());
}

QString LptWatchTest::iniText() const {
    QFile file(QDir(iniDir.path()).filePath(QStringLiteral("parport.ini")));
    // A missing or unreadable file reads as an empty string.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

uint8_t LptWatchTest::reg(uint16_t base, unsigned offset) {
    return portBackendFor(base)->read(offset);
}

void LptWatchTest::setReg(uint16_t base, unsigned offset, uint8_t value) {
    if (offset == 1)
        setVirtualStatus(base, value);
    else
        portBackendFor(base)->write(offset, value);
}

WatchedRealPort::WatchedRealPort(uint16_t base) : port_(portBackendFor(base)) {}

uint16_t WatchedRealPort::base() const { return port_->base(); }

uint8_t WatchedRealPort::read(unsigned offset) {
    ++reads;
    // A register is readable when no one holds the port, or when its bit in knownWhileHeld is set:
    // with mask 0x05 while held, offsets 0 and 2 pass through and offset 1 reads 0.
    const bool known = !heldBy.held() || (knownWhileHeld >> offset & 1);
    return known ? port_->read(offset) : 0;
}

void WatchedRealPort::write(unsigned offset, uint8_t value) {
    // While the port is held, writes are dropped without any error.
    if (!heldBy.held())
        port_->write(offset, value);
}

PortSnapshot WatchedRealPort::snapshot() {
    ++snapshots;
    PortSnapshot s;
    if (!lookable) {
        s.seen = false;
        return s;
    }
    // When not held, all three registers (mask 0x07) are known; when held, only the mask's bits
    // are known, and unknown registers are reported as 0.
    s.known = heldBy.held() ? knownWhileHeld : 0x07;
    for (unsigned k = 0; k < 3; ++k)
        s.regs[k] = s.isKnown(k) ? port_->read(k) : 0;
    return s;
}
