/*
 * Exercises the port backend layer from outside. Virtual ports are shared through one file per
 * base address, in a folder named by ZEPH_VIRTUAL_DIR. A mirror records who holds a port and what
 * it wrote, for other processes to read. The backend choice is parsed from configuration text, and
 * reasons and remedies are worded for the operator. The fixture points the virtual folder at a
 * temporary directory and restores the environment after each test. FakeSystem redirects the
 * system root so that port detection and lockdown checks read files the test writes. Tests that
 * depend on having no kernel-listed parallel port skip themselves otherwise.
 */
#include "platform/portbackend/portbackend.h"
#include "platform/portbackend/portmirror.h"
#include <unistd.h>
#include "tests/support/doubles.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace {

// Virtual ports in a folder of this test's own; the run's folder returns after.
class VirtualPortTest : public WirebenchTest {
protected:
    // SetUp records whether ZEPH_VIRTUAL_DIR was set, and its value, before overriding it, so
    // TearDown can put back an unset variable as unset rather than as an empty string.
    void SetUp() override {
        WirebenchTest::SetUp();
        ASSERT_TRUE(portDir.isValid());
        // A pointer from getenv may be invalidated by a later setenv, so the old value is copied
        // into oldDir before the override.
        const char* old = std::getenv("ZEPH_VIRTUAL_DIR");
        hadDir = old != nullptr;
        if (old) oldDir = old;
        setenv("ZEPH_VIRTUAL_DIR", portDir.path().toLocal8Bit().constData(), 1);
    }
    void TearDown() override {
        // The observer is cleared first because a test may have registered a context pointing into
        // its own stack frame, which is gone once the test returns.
        setVirtualWriteObserver(nullptr, nullptr);
        if (hadDir) setenv("ZEPH_VIRTUAL_DIR", oldDir.c_str(), 1);
        else unsetenv("ZEPH_VIRTUAL_DIR");
        WirebenchTest::TearDown();
    }
    // QTemporaryDir removes the folder and every port and mirror file in it when the fixture is
    // destroyed.
    QTemporaryDir portDir;
    bool hadDir = false;
    std::string oldDir;
};

// Two handles opened on one base share state through the backing file: a write through either
// handle is read back through the other, for both the data register at offset 0 and the control
// register at offset 2.
TEST_F(VirtualPortTest, TwoHandlesSeeOnePort) {
    auto a = openVirtualPort(0x378);
    auto b = openVirtualPort(0x378);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "virtual");
    EXPECT_EQ(b->base(), 0x378);

    a->write(0, 0xA5);
    a->write(2, 0x0B);
    EXPECT_EQ(b->read(0), 0xA5);
    EXPECT_EQ(b->read(2), 0x0B);
    b->write(0, 0x3C);
    EXPECT_EQ(a->read(0), 0x3C);

    // The file is named after the base address, in the chosen folder.
    const QFileInfo file(QString::fromStdString(virtualPortPath(0x378)));
    // The file name ends in the base address in lowercase hex without a prefix, so 0x378 gives
    // "378".
    EXPECT_EQ(file.fileName(), QStringLiteral("wirebench-port-378"));
    // Both sides are turned into absolute paths before comparing, so the check does not depend on
    // how the temporary path was spelled.
    EXPECT_EQ(file.absolutePath(), QFileInfo(portDir.path()).absoluteFilePath());
    EXPECT_TRUE(file.exists());
}

// Offset 1 is the status register. Only setVirtualStatus changes it: a handle's write to offset 1
// is dropped, and a data write to offset 0 leaves it as it was.
TEST_F(VirtualPortTest, StatusIsSetFromTheDeviceSideOnly) {
    auto a = openVirtualPort(0x278);
    auto b = openVirtualPort(0x278);
    ASSERT_TRUE(a && b);
    setVirtualStatus(0x278, 0x78);
    EXPECT_EQ(a->read(1), 0x78);
    EXPECT_EQ(b->read(1), 0x78);

    a->write(1, 0x00);              // a program cannot drive input lines
    EXPECT_EQ(b->read(1), 0x78);
    a->write(0, 0xFF);              // nor does its data write reach them
    EXPECT_EQ(b->read(1), 0x78);
    setVirtualStatus(0x278, 0x80);
    EXPECT_EQ(a->read(1), 0x80);
    // The data byte written earlier is kept while the status changes around it.
    EXPECT_EQ(a->read(0), 0xFF);
}

TEST_F(VirtualPortTest, EachBaseIsItsOwnPort) {
    auto lpt1 = openVirtualPort(0x378);
    auto lpt2 = openVirtualPort(0x278);
    ASSERT_TRUE(lpt1 && lpt2);
    lpt1->write(0, 0x11);
    lpt2->write(0, 0x22);
    EXPECT_EQ(lpt1->read(0), 0x11);
    EXPECT_EQ(lpt2->read(0), 0x22);
    // Distinct bases map to distinct files, so their registers cannot mix.
    EXPECT_NE(virtualPortPath(0x378), virtualPortPath(0x278));
}

// The observer receives base, offset, value and the context given at registration. The lambda
// captures nothing so that it converts to a plain function pointer, and it reaches the vector
// through that context instead.
TEST_F(VirtualPortTest, ObserverSeesProgramWritesInOrder) {
    std::vector<std::tuple<uint16_t, unsigned, uint8_t>> seen;
    setVirtualWriteObserver(
        [](uint16_t base, unsigned offset, uint8_t value, void* context) {
            // decltype(seen)* recovers the vector's exact type from the untyped context.
            static_cast<decltype(seen)*>(context)->emplace_back(base, offset, value);
        },
        &seen);
    auto port = openVirtualPort(0x3BC);
    ASSERT_TRUE(port);
    port->write(0, 5);
    port->write(1, 9);              // ignored, so not seen either
    port->write(2, 1);
    port->write(0, 4);
    // The expected list follows the order of the writes, minus the dropped write to offset 1.
    const std::vector<std::tuple<uint16_t, unsigned, uint8_t>> expected = {
        {0x3BC, 0, 5}, {0x3BC, 2, 1}, {0x3BC, 0, 4}};
    EXPECT_EQ(seen, expected);
}

// A symbolic link sits at the port path and points at a file that does not exist. The open is
// refused, and the target still being absent afterwards shows that nothing was created through the
// link.
TEST_F(VirtualPortTest, ALinkInPlaceOfThePortFileIsRefused) {
    const std::string path = virtualPortPath(0x378);
    const QString target = portDir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QFile::link(target, QString::fromStdString(path)));
    EXPECT_EQ(openVirtualPort(0x378), nullptr);
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(VirtualPortTest, TheMirrorShowsTheHolderAndItsWritesToOtherProcesses) {
    // Opened without create, a mirror that does not exist yields null, and readPortMirror reports
    // a known mask of 0.
    EXPECT_FALSE(PortMirror::open(0x378, false, MirrorOf::VirtualPort));   // a watcher makes no mirror
    EXPECT_EQ(readPortMirror(0x378, MirrorOf::VirtualPort).known, 0);

    auto holder = PortMirror::open(0x378, true, MirrorOf::VirtualPort);
    ASSERT_TRUE(holder);
    EXPECT_EQ(QFileInfo(QString::fromStdString(portMirrorPath(0x378, MirrorOf::VirtualPort))).fileName(),
              QStringLiteral("wirebench-mirror-378"));
    // The mirror file must be readable by other users, since watchers in other processes read it.
    EXPECT_EQ(QFileInfo(QString::fromStdString(portMirrorPath(0x378, MirrorOf::VirtualPort))).permissions() & QFile::ReadOther,
              QFile::ReadOther);
    // known is a bitmask indexed by register offset. Records at offsets 0 and 2 set bits 0 and 2,
    // giving 0x05; offset 3 sets no bit.
    holder->record(0, 0x5A);
    holder->record(2, 0x04);
    holder->record(3, 0xFF);   // no register: ignored
    // This process holds it: a watcher in this process sees no other holder.
    holder->setHolder(::getpid(), "wirebench");
    auto watcher = PortMirror::open(0x378, false, MirrorOf::VirtualPort);
    ASSERT_TRUE(watcher);
    EXPECT_EQ(watcher->known(), 0x05);
    EXPECT_EQ(watcher->value(0), 0x5A);
    EXPECT_EQ(watcher->value(2), 0x04);
    EXPECT_EQ(watcher->otherHolder(), 0);

    // Another live process holds it (the parent stands in for wirebench).
    holder->setHolder(::getppid(), "wirebench");
    EXPECT_EQ(watcher->otherHolder(), ::getppid());
    EXPECT_EQ(watcher->holderName(), "wirebench");
    PortMirrorState state = readPortMirror(0x378, MirrorOf::VirtualPort);
    EXPECT_EQ(state.known, 0x05);
    EXPECT_EQ(state.regs[0], 0x5A);
    EXPECT_EQ(state.holderPid, ::getppid());
    EXPECT_EQ(state.holderName, "wirebench");

    // A holder that ended (or died) holds nothing.
    holder->setHolder(0, {});
    EXPECT_EQ(readPortMirror(0x378, MirrorOf::VirtualPort).holderPid, 0);
    EXPECT_EQ(watcher->otherHolder(), 0);

    // The claim lock: a watcher that asks for no wait does not get it while
    // held, and gets it once free.
    ASSERT_TRUE(holder->lock(PortMirror::holderWaitMs));
    EXPECT_FALSE(watcher->lock(0));
    holder->unlock();
    EXPECT_TRUE(watcher->lock(0));
    watcher->unlock();
}

TEST_F(VirtualPortTest, OnlyVirtualPortsAnswerWhereTheKernelListsNone) {
    // This machine's kernel lists no parallel port (tests never touch real
    // hardware), so ppdev gives its reason and remedy; auto's real-port
    // answers are proved on the emulated PC.
    if (!kernelPortBases().empty()) GTEST_SKIP() << "this machine has a parallel port";
    std::string why;
    // On failure, openPortBackend returns null and fills why with the reason followed by a remedy.
    EXPECT_EQ(openPortBackend(0x378, "ppdev", PortRole::Holder, &why), nullptr);
    EXPECT_EQ(why, "the kernel lists no parallel port. Load its drivers as root (modprobe parport_pc "
                   "ppdev), or choose backend=virtual in zeph.conf or ZEPH_BACKEND to work with a simulated port");
    // 0x379 is a register address rather than a base, so even the virtual backend refuses it.
    EXPECT_EQ(openPortBackend(0x379, "virtual", PortRole::Holder, &why), nullptr);
    EXPECT_EQ(why, "it is no standard parallel-port address. Choose 378h, 278h or 3BCh");
    // On success, why is reset to empty. A port opened as Watcher has a holder() that reports
    // nothing held.
    auto port = openPortBackend(0x278, "virtual", PortRole::Watcher, &why);
    ASSERT_TRUE(port);
    EXPECT_EQ(why, "");
    EXPECT_FALSE(port->holder().held());
}

// Each of base, base+1 and base+2 maps to its standard base, so 0x37A gives 0x378. base+3,
// addresses below a base and unrelated addresses all give 0.
TEST(PortAddresses, RegistersMapToTheirStandardBase) {
    const std::vector<std::pair<uint16_t, uint16_t>> cases = {
        {0x378, 0x378}, {0x379, 0x378}, {0x37A, 0x378}, {0x37B, 0},
        {0x278, 0x278}, {0x27A, 0x278}, {0x3BC, 0x3BC}, {0x3BE, 0x3BC},
        {0x377, 0}, {0, 0}, {0xFFFF, 0}};
    for (const auto& [address, base] : cases)
        EXPECT_EQ(baseOfRegister(address), base) << std::hex << address;
    // isStandardBase accepts only the base itself, not its register addresses.
    EXPECT_TRUE(isStandardBase(0x3BC));
    EXPECT_FALSE(isStandardBase(0x379));
}

TEST(BackendChoice, ReadFromTheConfigurationText) {
    // The cases cover the parsing rules. Empty text or an empty value means auto. Key and value
    // are trimmed and matched without regard to case. CR before LF is accepted. Lines starting
    // with # or ; are comments, and a trailing "; ..." is dropped. A UTF-8 byte-order mark is
    // skipped. A 0x1A byte ends the text, even when NULs follow it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "auto"},
        {"backend=virtual\n", "virtual"},
        {"  Backend = PPDEV  \r\n", "ppdev"},
        {"# backend=direct\nbackend=direct ; root only\n", "direct"},
        {"\n; a comment\nbackend=\n", "auto"},
        {"\xEF\xBB\xBF" "backend=ppdev\r\n", "ppdev"},   // saved with a byte-order mark
        // A DOS end-of-file mark ends the text, whatever follows it.
        {"backend=ppdev\r\n\x1A", "ppdev"},
        {std::string("backend=direct\r\n\x1A\0\0=?", 21), "direct"},
    };
    for (const auto& [text, choice] : cases) {
        // The problem string is preset so the test proves that a successful parse clears it.
        std::string problem = "stale";
        EXPECT_EQ(backendChoiceFromConf(text, &problem), choice) << text;
        EXPECT_EQ(problem, "") << text;
    }
}

TEST(BackendChoice, ALineNotUnderstoodIsNamedNeverTakenForAuto) {
    // An unknown value, an unknown key or a line without '=' each give an empty choice rather than
    // auto. The message names the 1-based line number and that line's text, then appends one fixed
    // remedy.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"backend=ppdve\n", "line 1 (\"backend=ppdve\") names no port backend"},
        {"# ports\nbackedn=ppdev\r\n", "line 2 (\"backedn=ppdev\") has the unknown key \"backedn\""},
        {"backend=ppdev\nother=1\n", "line 2 (\"other=1\") has the unknown key \"other\""},
        {"\xEF\xBB\xBF" "ppdev\n", "line 1 (\"ppdev\") is no setting"},
    };
    for (const auto& [text, problem] : cases) {
        std::string why;
        EXPECT_EQ(backendChoiceFromConf(text, &why), "") << text;
        EXPECT_EQ(why, problem + ". Write backend=auto, ppdev, direct or virtual there") << text;
    }
}

TEST(PortRemedies, EveryReasonSaysWhatTheOperatorCanDo) {
    // A card the kernel lists at an address Machine Setup does not offer.
    EXPECT_EQ(otherPortRemedy({0xE800}),
              "Machine Setup offers only 378h, 278h and 3BCh: set the card to one of them (with its "
              "jumpers or in the computer's setup), or use a parallel port that sits at one of them");
    EXPECT_EQ(otherPortRemedy({0xE800, 0x278}), "Choose 278h as the port address in Machine Setup");

    // The printer driver is unloaded, not "closed".
    const PortHolder lp{PortHolder::Kind::KernelDriver, "lp", 0};
    EXPECT_EQ(portHeldReason(lp, "parport0"),
              "it is held by the kernel's printer driver lp. Unload the driver as root (modprobe -r "
              "lp) and keep it from loading again with a line \"blacklist lp\" in a file in "
              "/etc/modprobe.d, then try again");
    // The process number appears in the reason only for a holder with a known name.
    const PortHolder named{PortHolder::Kind::Mirrored, "lptwatch", 9};
    EXPECT_EQ(portHeldReason(named, "parport0"),
              "it is held by another program: lptwatch (process 9). Close that program, or let it "
              "finish, and try again");
    const PortHolder unseen{PortHolder::Kind::Unseen, "", 0};
    // An unseen holder is located with fuser on the device name passed in, here parport1.
    EXPECT_EQ(portHeldReason(unseen, "parport1"),
              "it is held by another program. Find it as root with fuser -v /dev/parport1, close it, "
              "and try again");

}

// A fake /sys for the seam: files written under a folder of the test's own.
class FakeSystem {
public:
    // The constructor points the system root at the temporary folder, and the destructor resets it
    // with an empty string, so each FakeSystem covers only its own scope.
    FakeSystem() { setSystemRoot(root.path().toStdString()); }
    ~FakeSystem() { setSystemRoot({}); }
    void file(const QString& path, const QByteArray& text) {
        // mid(1) drops the leading slash, so "/sys/..." lands under root. mkpath creates the
        // missing parent folders first.
        QDir().mkpath(QFileInfo(root.filePath(path.mid(1))).path());
        QFile f(root.filePath(path.mid(1)));
        // ASSERT_TRUE in a void helper ends only this call; the calling test goes on, but the
        // failure is still recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir root;
};

TEST(PortRemedies, RootRefusedIoPermIsToldTheReasonTheKernelGave) {
    FakeSystem system;
    const std::string ppdev =
        "Choose backend=ppdev in zeph.conf and load the port drivers (modprobe parport_pc ppdev)";
    // Root is not told to become root, nor blamed on Secure Boot where the
    // kernel simply has no ioperm.
    EXPECT_EQ(directAccessRefused(true, ENOSYS),
              "this kernel has no direct port access at all (ioperm is not built in). " + ppdev);
    // ENOSYS means ioperm is absent from the kernel, so root and non-root get the same text.
    EXPECT_EQ(directAccessRefused(false, ENOSYS), directAccessRefused(true, ENOSYS));
    EXPECT_EQ(directAccessRefused(true, EPERM),
              "the kernel refuses direct port access to this root process: it lacks the CAP_SYS_RAWIO "
              "capability (a container or a restricted service). " + ppdev + ", or give the process that capability");
    EXPECT_EQ(directAccessRefused(false, EPERM),
              "direct port access needs root (ioperm was refused). Start the program as root, or "
              "choose backend=ppdev in zeph.conf and join group lp");
    // The bracketed word marks the active lockdown mode. With [integrity] active, root's EPERM is
    // blamed on lockdown; with [none] active, it falls back to the capability message.
    system.file("/sys/kernel/security/lockdown", "none [integrity] confidentiality\n");
    EXPECT_EQ(directAccessRefused(true, EPERM),
              "the kernel is locked down (integrity, as under Secure Boot) and refuses direct port access "
              "even to root. " + ppdev + ", or turn Secure Boot off in the computer's setup");
    system.file("/sys/kernel/security/lockdown", "[none] integrity confidentiality\n");
    EXPECT_NE(directAccessRefused(true, EPERM).find("CAP_SYS_RAWIO"), std::string::npos);
}

TEST(MachinePorts, APortTheMachineReportsIsFoundWhetherTheKernelDrivesItOrNot) {
    FakeSystem system;
    // The next file is of a PCI class other than the parallel one and is not reported.
    system.file("/sys/bus/acpi/devices/PNP0A03:00/hid", "PNP0A03\n");
    system.file("/sys/bus/pci/devices/0000:00:02.0/class", "0x030000\n");
    EXPECT_EQ(machineParallelPort(), "");
    system.file("/sys/bus/pci/devices/0000:05:00.0/class", "0x070102\n");   // a PCI parallel card
    // As each source is added, the newer one wins: an ACPI device is reported over a PnP device,
    // and a PnP device over a PCI card.
    EXPECT_EQ(machineParallelPort(), "PCI card 0000:05:00.0");
    system.file("/sys/bus/pnp/devices/00:03/id", "PNP0401\n");
    EXPECT_EQ(machineParallelPort(), "PnP device PNP0401");
    system.file("/sys/bus/acpi/devices/PNP0400:00/hid", "PNP0400\n");   // the firmware's own port
    EXPECT_EQ(machineParallelPort(), "ACPI device PNP0400");
}

TEST_F(VirtualPortTest, AutoSimulatesOnlyAMachineWithoutAParallelPort) {
    if (!kernelPortBases().empty()) GTEST_SKIP() << "this machine has a parallel port";
    FakeSystem system;
    std::string why;
    // With no port reported by the firmware, auto falls back to the simulated port.
    auto port = openPortBackend(0x378, "auto", PortRole::Holder, &why);
    ASSERT_TRUE(port) << why;
    EXPECT_EQ(port->name(), "virtual");
    // The holder is closed before the next open so that the later opens start from a free port.
    port.reset();

    system.file("/sys/bus/acpi/devices/PNP0400:00/hid", "PNP0400\n");
    // Once the firmware reports a port that the kernel does not drive, auto refuses in both roles,
    // naming the device, instead of simulating it.
    for (PortRole role : {PortRole::Holder, PortRole::Watcher}) {
        EXPECT_EQ(openPortBackend(0x378, "auto", role, &why), nullptr);
        EXPECT_EQ(why, "this computer has a parallel port (ACPI device PNP0400), but the kernel does not drive it. "
                       "Load its drivers as root (modprobe parport_pc ppdev), or choose backend=virtual in "
                       "zeph.conf or ZEPH_BACKEND to work with a simulated port");
    }
    // Chosen on purpose, the simulated port stays.
    port = openPortBackend(0x378, "virtual", PortRole::Holder, &why);
    ASSERT_TRUE(port);
    EXPECT_EQ(port->name(), "virtual");
}

TEST(BackendChoice, AFileSavedAsUtf16IsReadByItsMarkOrRefusedNamingItsEncoding) {
    // The helper widens each ASCII byte with a NUL, placed after it for little-endian and before
    // it for big-endian. The mark is FF FE for little-endian and FE FF for big-endian.
    const auto utf16 = [](const std::string& text, bool big, bool mark) {
        std::string bytes = mark ? (big ? "\xFE\xFF" : "\xFF\xFE") : "";
        for (char c : text) bytes += big ? std::string{'\0', c} : std::string{c, '\0'};
        return bytes;
    };
    for (bool big : {false, true}) {
        std::string problem = "stale";
        EXPECT_EQ(backendChoiceFromConf(utf16("# port\r\nbackend=ppdev\r\n", big, true), &problem), "ppdev");
        EXPECT_EQ(problem, "");
        EXPECT_EQ(backendChoiceFromConf(utf16("backend=direct\r\n\x1A", big, true), &problem), "direct");
        EXPECT_EQ(problem, "");
        EXPECT_EQ(backendChoiceFromConf(utf16("backend=ppdve\r\n", big, true), &problem), "");
        EXPECT_EQ(problem, "line 1 (\"backend=ppdve\") names no port backend. Write backend=auto, ppdev, "
                           "direct or virtual there");
    }
    const std::string remedy = ". Save it as plain text (UTF-8), or as UTF-16 with its byte-order mark, with "
                               "the one line backend=auto, ppdev, direct or virtual";
    const std::vector<std::pair<std::string, std::string>> refused = {
        {utf16("backend=virtual\r\n", false, false),
         "is saved as UTF-16 (little-endian) without a byte-order mark" + remedy},
        {utf16("backend=virtual\r\n", true, false),
         "is saved as UTF-16 (big-endian) without a byte-order mark" + remedy},
        // Stray NULs in plain text are no UTF-16: named where they are.
        {std::string("# port\nbackend=\0\0virtual\n", 24), "holds a NUL byte (line 2, byte 16)" + remedy},
    };
    for (const auto& [bytes, problem] : refused) {
        std::string why;
        EXPECT_EQ(backendChoiceFromConf(bytes, &why), "");
        EXPECT_EQ(why, problem);
        // The message is itself free of NUL bytes, so it can be shown as text.
        EXPECT_EQ(why.find('\0'), std::string::npos);
    }
}

TEST(BackendChoice, ASecondBackendLineIsNamedNotOverruledByTheFirst) {
    std::string why;
    // A repeated backend line is refused rather than resolved, and both the line and the earlier
    // choice are named.
    EXPECT_EQ(backendChoiceFromConf("backend=virtual\n# added later\nbackend=ppdev\n", &why), "");
    EXPECT_EQ(why, "line 3 (\"backend=ppdev\") chooses the backend a second time (line 1 chose virtual). "
                   "Keep one backend= line");
}

TEST(PortHolderText, NamesTheHolderItselfInTheLongAndTheShortForm) {
    struct Case {
        PortHolder holder;
        std::string text, shortName;
    };
    // Kind None gives empty text. A named holder with a pid gives "name (process N)". A nameless
    // unseen holder gives "another program". Only lp gets the printer phrase among kernel drivers.
    // The short form is just the name, or "driver X".
    const std::vector<Case> cases = {
        {{PortHolder::Kind::None, "", 0}, "", ""},
        {{PortHolder::Kind::Mirrored, "wirebench", 812}, "wirebench (process 812)", "wirebench"},
        {{PortHolder::Kind::Unseen, "cupsd", 40}, "cupsd (process 40)", "cupsd"},
        {{PortHolder::Kind::Unseen, "", 0}, "another program", "another program"},
        {{PortHolder::Kind::KernelDriver, "lp", 0}, "the kernel's printer driver lp", "driver lp"},
        {{PortHolder::Kind::KernelDriver, "plip", 0}, "the kernel driver plip", "driver plip"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(portHolderText(c.holder), c.text) << c.text;
        EXPECT_EQ(portHolderShortName(c.holder), c.shortName) << c.text;
    }
}

TEST_F(VirtualPortTest, AProgramDrivingAVirtualPortIsNamedInItsMirrorWhileItHasItOpen) {
    {
        // Opening as Watcher writes no pid. Opening as Holder writes this process's pid into the
        // mirror for that base alone, and closing the holder at the end of the block clears it.
        auto watcher = openPortBackend(0x278, "virtual", PortRole::Watcher);
        ASSERT_TRUE(watcher);
        EXPECT_EQ(readPortMirror(0x278, MirrorOf::VirtualPort).holderPid, 0);
        auto holder = openPortBackend(0x278, "virtual", PortRole::Holder);
        ASSERT_TRUE(holder);
        EXPECT_EQ(readPortMirror(0x278, MirrorOf::VirtualPort).holderPid, ::getpid());
        EXPECT_EQ(readPortMirror(0x378, MirrorOf::VirtualPort).holderPid, 0);
    }
    EXPECT_EQ(readPortMirror(0x278, MirrorOf::VirtualPort).holderPid, 0);
}

TEST_F(VirtualPortTest, AnUnknownOrMisplacedChoiceOpensNothing) {
    // The call with the role omitted refuses an unknown backend name and an address that is not a
    // base.
    EXPECT_EQ(openPortBackend(0x378, "ppdve"), nullptr);
    EXPECT_EQ(openPortBackend(0x379, "virtual"), nullptr);   // no base address
    auto port = openPortBackend(0x378, "virtual");
    ASSERT_TRUE(port);
    EXPECT_EQ(port->name(), "virtual");
}

TEST_F(VirtualPortTest, EachRoleKeepsItsOwnPortsUntilTheyAreForgotten) {
    // The scope sets the choice that portBackendFor consults on its first open for a role and
    // base. Repeat lookups return the same cached object, and each role keeps its own object.
    BackendChoiceScope scope;
    scope.choose("virtual");
    PortBackend* watched = portBackendFor(0x278, PortRole::Watcher);
    ASSERT_TRUE(watched);
    EXPECT_EQ(portBackendFor(0x278, PortRole::Watcher), watched);
    EXPECT_EQ(readPortMirror(0x278, MirrorOf::VirtualPort).holderPid, 0);
    PortBackend* held = portBackendFor(0x278);
    ASSERT_TRUE(held);
    EXPECT_NE(held, watched);
    EXPECT_EQ(readPortMirror(0x278, MirrorOf::VirtualPort).holderPid, ::getpid());
    // A choice changed meanwhile counts from the first open after forgetting,
    // for the forgotten role alone.
    scope.choose("ppdve");
    forgetPortBackends(PortRole::Watcher);
    EXPECT_EQ(portBackendFor(0x278, PortRole::Watcher), nullptr);
    EXPECT_NE(portUnavailableReason(0x278, PortRole::Watcher).find("ppdve"), std::string::npos);
    EXPECT_EQ(portBackendFor(0x278), held);
    EXPECT_EQ(portUnavailableReason(0x278), "");
    // Forgetting the Holder role releases its port, which clears the pid from the mirror.
    forgetPortBackends(PortRole::Holder);
    forgetPortBackends(PortRole::Watcher);
    EXPECT_EQ(readPortMirror(0x278, MirrorOf::VirtualPort).holderPid, 0);
}

}  // namespace
