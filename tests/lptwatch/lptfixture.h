#pragma once
#include "lptwatch/bitsetter.h"
#include "lptwatch/clickpanel.h"
#include "lptwatch/monitorwindow.h"
#include "lptwatch/lptplatform.h"
#include "platform/portbackend/portbackend.h"
#include <QDialog>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>

// The captions of a column of the Bit Setter, bit 0 first.
QStringList texts(ClickPanel* const (&panels)[8]);

// Counts beeps, records messages and opened targets, and never blocks on a
// modal window.
class RecordingLptPlatform : public LptPlatform {
public:
    int beeps = 0;
    QStringList messages;
    QStringList captions;
    QStringList opened;
    QList<QDialog*> modals;

    void beep() override { ++beeps; }
    void message(const QString& text, const QString& caption) override {
        messages << text;
        captions << caption;
    }
    bool openTarget(const QString& target) override {
        opened << target;
        return true;
    }
    void showModal(QDialog* dialog) override { modals << dialog; }
};

// The three standard ports as virtual ports (the test program forces the
// virtual backend in a folder of its own), registers cleared before each
// test, parport.ini in a temporary folder. The test program has all three
// open as wirebench would, so they are searched in the PC's order. Bases listed in `absent` have no
// port at all.
class LptWatchTest : public ::testing::Test {
protected:
    QTemporaryDir iniDir;
    RecordingLptPlatform platform;
    QSet<uint16_t> absent;
    std::unique_ptr<MonitorWindow> monitor;
    std::unique_ptr<BitSetter> bitSetter;

    void SetUp() override;
    void TearDown() override;

    // Port access as the program block sets it up, honouring `absent`.
    void initPorts();
    // The program's two windows, as at start-up (after initPorts).
    void createWindows();
    // Destroys them as at program end (monitor first), writing parport.ini.
    void destroyWindows();

    // Right-clicks a cell of the register table as the operator does, which
    // picks its row for the popup commands, and closes the menu that opens.
    void rightClick(ClickPanel* cell);

    void writeIni(const QString& text);
    QString iniText() const;

    static uint8_t reg(uint16_t base, unsigned offset);
    // Sets a register from the device side (status) or as a program would.
    static void setReg(uint16_t base, unsigned offset, uint8_t value);
};

// A real port as lptwatch's watcher sees it: "ppdev", held by another
// program while `holder` says so (then writes are dropped, as the watcher
// drops them, and only the registers in `knownWhileHeld` can be seen),
// registers kept in the test's virtual port. Counts how it is looked at.
// While not `lookable` (another program of ours has the record's lock), a
// look sees nothing and says so, and `problem` says why.
class WatchedRealPort : public PortBackend {
public:
    explicit WatchedRealPort(uint16_t base);
    std::string name() const override { return "ppdev"; }
    uint16_t base() const override;
    uint8_t read(unsigned offset) override;
    void write(unsigned offset, uint8_t value) override;
    PortSnapshot snapshot() override;
    PortHolder holder() override { return heldBy; }
    std::string lookProblem() override { return problem; }

    PortHolder heldBy;
    bool lookable = true;
    std::string problem;
    uint8_t knownWhileHeld = 0x07;
    int reads = 0;
    int snapshots = 0;

private:
    PortBackend* port_;
};
