/*
 * Tests the port-I/O wrapper that loads the zeph library and forwards PortOut, the bit calls and
 * GetPortBit to a parallel port. Each result is checked through a second handle on the same
 * virtual port, read from outside the wrapper. The tests cover which registers may be written, the
 * error numbers and texts for a missing library, a missing function and a port that cannot be
 * opened, and the library's extra exports. They also check that a port freed later is taken on the
 * next call, and that the global port seam falls back to the library.
 */
#include "platform/portbackend/portbackend.h"
#include "platform/portbackend/portmirror.h"
#include "platform/portio.h"
#include "platform/runtimeerror.h"
#include "tests/support/doubles.h"
#include <QCoreApplication>
#include <QLibrary>
#include <cstdlib>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// The port-I/O library as wirebench uses it: the real libzeph.so beside the
// test program, on the virtual port in the test run's own folder (the test
// main chooses both). 0x3BC is left to the unavailable-port test, which
// changes the choice: the library keeps a port once it has opened it.
namespace {

// These are the three registers of the port at 0x378, so view->read(0), read(1) and read(2) see
// Data, Status and Control.
constexpr int16_t Data = 0x378, Status = 0x379, Control = 0x37A;

// Runs the base SetUp before opening the outside view, so the view opens on the test run's own
// virtual port; each test gets a fresh wrapper built with the default library.
class ZephTest : public WirebenchTest {
protected:
    void SetUp() override {
        WirebenchTest::SetUp();
        view = openVirtualPort(0x378);
        ASSERT_TRUE(view);
    }
    ZephPortIo zeph;
    std::unique_ptr<PortBackend> view;   // the same port, read from outside
};

TEST_F(ZephTest, PortOutReachesTheDataPins) {
    zeph.PortOut(Data, 0x5A);
    EXPECT_EQ(view->read(0), 0x5A);
    zeph.PortOut(Data, 0x00);
    EXPECT_EQ(view->read(0), 0x00);
    EXPECT_EQ(zeph.backendName(0x378), QStringLiteral("virtual"));
}

// Each case writes its starting byte first, so no case depends on the one before it; clearing a
// clear bit or setting a set bit leaves the byte unchanged.
TEST_F(ZephTest, BitCallsChangeOneBitAndKeepTheOthers) {
    struct Case { const char* op; uint8_t before; uint8_t bit; uint8_t after; };
    const Case cases[] = {
        {"clr", 0xFF, 0, 0xFE}, {"clr", 0xFF, 7, 0x7F}, {"clr", 0x5A, 0, 0x5A},
        {"set", 0x00, 3, 0x08}, {"set", 0xA5, 1, 0xA7}, {"set", 0xA5, 0, 0xA5},
        {"not", 0xA5, 0, 0xA4}, {"not", 0xA4, 0, 0xA5}, {"not", 0x0F, 7, 0x8F},
    };
    for (const Case& c : cases) {
        zeph.PortOut(Data, c.before);
        const std::string op = c.op;
        if (op == "clr") zeph.ClrPortBit(Data, c.bit);
        if (op == "set") zeph.SetPortBit(Data, c.bit);
        if (op == "not") zeph.NotPortBit(Data, c.bit);
        EXPECT_EQ(view->read(0), c.after) << op << " bit " << int(c.bit) << " of " << int(c.before);
    }
}

TEST_F(ZephTest, GetPortBitReadsEachBit) {
    zeph.PortOut(Data, 0x81);
    // 0x81 has only bits 0 and 7 set; GetPortBit gives nonzero for a set bit, not necessarily 1.
    for (uint8_t bit = 0; bit < 8; ++bit)
        EXPECT_EQ(zeph.GetPortBit(Data, bit) != 0, bit == 0 || bit == 7) << int(bit);
    setVirtualStatus(0x378, 0x40);
    EXPECT_NE(zeph.GetPortBit(Status, 6), 0);
    EXPECT_EQ(zeph.GetPortBit(Status, 7), 0);
}

TEST_F(ZephTest, HotWireBitsOnTheControlRegister) {
    zeph.PortOut(Control, 0x00);
    zeph.SetPortBit(Control, 2);
    zeph.SetPortBit(Control, 0);
    EXPECT_EQ(view->read(2), 0x05);
    zeph.NotPortBit(Control, 2);
    EXPECT_EQ(view->read(2), 0x01);
    EXPECT_NE(zeph.GetPortBit(Control, 0), 0);
    zeph.ClrPortBit(Control, 0);
    EXPECT_EQ(view->read(2), 0x00);

    // A control register reading its upper bits as ones (as many ports do)
    // must not have the direction bit written back: the data lines would
    // stop driving the step pins.
    zeph.PortOut(Control, 0xE4);
    // After 0xE4, setting bit 0 reads back 0x05, not 0xE5: only the low bits, 0x04, are carried
    // into the new value, so bits 5 to 7 stay clear.
    zeph.SetPortBit(Control, 0);
    EXPECT_EQ(view->read(2), 0x05);
}

// Writes to Status and to addresses outside the three registers are dropped, and reads there give
// 0; the outside view shows only the Data and Control writes.
TEST_F(ZephTest, StatusAndForeignAddressesAreNeverWritten) {
    setVirtualStatus(0x378, 0x38);
    zeph.PortOut(Data, 0x12);
    zeph.PortOut(Control, 0x04);
    zeph.PortOut(Status, 0xFF);
    zeph.SetPortBit(Status, 0);
    // These are addresses below the port, just above it, zero and a negative one; -1 is a 16-bit
    // address, so it is refused like the rest.
    for (int16_t address : {int16_t(0), int16_t(0x37B), int16_t(0x377), int16_t(-1)}) {
        zeph.PortOut(address, 0xFF);
        zeph.SetPortBit(address, 1);
        EXPECT_EQ(zeph.GetPortBit(address, 1), 0) << address;
    }
    EXPECT_EQ(view->read(0), 0x12);
    EXPECT_EQ(view->read(1), 0x38);
    EXPECT_EQ(view->read(2), 0x04);
    EXPECT_EQ(zeph.backendName(0x100), QString());
}

// Each of the five calls, for the error tables below.
const std::vector<std::pair<const char*, std::function<void(ZephPortIo&)>>> calls = {
    {"PortOut", [](ZephPortIo& z) { z.PortOut(Data, 1); }},
    {"ClrPortBit", [](ZephPortIo& z) { z.ClrPortBit(Data, 1); }},
    {"SetPortBit", [](ZephPortIo& z) { z.SetPortBit(Data, 1); }},
    {"NotPortBit", [](ZephPortIo& z) { z.NotPortBit(Data, 1); }},
    {"GetPortBit", [](ZephPortIo& z) { z.GetPortBit(Data, 1); }},
};

// Returns 0 when the call throws nothing, and then leaves description as it was; otherwise returns
// the RuntimeError's number and stores its text.
int errorOf(const std::function<void(ZephPortIo&)>& call, ZephPortIo& z, QString* description) {
    try {
        call(z);
    } catch (const RuntimeError& e) {
        *description = e.description();
        return e.number();
    }
    return 0;
}

// Error 48 comes at every call, not only the first, and the failed load gives no backend name.
TEST_F(ZephTest, AMissingLibraryIsError48AtEveryCall) {
    ZephPortIo missing(QStringLiteral("wirebench-no-such-port-library"));
    for (const auto& [name, call] : calls) {
        QString description;
        EXPECT_EQ(errorOf(call, missing, &description), 48) << name;
        EXPECT_EQ(description, QStringLiteral("Error in loading DLL")) << name;
    }
    EXPECT_EQ(missing.backendName(0x378), QString());
}

TEST_F(ZephTest, AMissingFunctionIsError453) {
    // The library loads but exports none of the port functions, so each call fails on lookup with
    // 453 rather than on loading with 48.
    ZephPortIo mathLibrary(QStringLiteral("libm.so.6"));   // loads, lacks every port function
    for (const auto& [name, call] : calls) {
        QString description;
        EXPECT_EQ(errorOf(call, mathLibrary, &description), 453) << name;
        EXPECT_EQ(description, QStringLiteral("Specified DLL function not found")) << name;
    }
}

// 0x3BE is a register of the port whose base is 0x3BC, so the message names 3BCh; the same error
// on both attempts shows the failure is not kept.
TEST_F(ZephTest, APortThatCannotOpenIsReportedWithReasonAndRemedyAndTriedAgainLater) {
    BackendChoiceScope scope;
    scope.choose("ppdve");   // a misspelt choice: nothing opens, nothing is simulated
    for (int attempt = 0; attempt < 2; ++attempt) {
        QString description;
        EXPECT_EQ(errorOf([](ZephPortIo& z) { z.PortOut(0x3BE, 1); }, zeph, &description), 68);
        EXPECT_EQ(description,
                  QStringLiteral("Device unavailable: the parallel port at 3BCh cannot be opened: the "
                                 "port backend \"ppdve\" set in ZEPH_BACKEND or zeph.conf is unknown. "
                                 "Use auto, ppdev, direct or virtual."));
    }
    EXPECT_EQ(zeph.backendName(0x3BC), QStringLiteral("ppdve (not available)"));

    // Once the port can be opened, the next call takes it: no restart.
    scope.choose("virtual");
    QString description;
    // With a working choice, the same wrapper opens the port on this call; setting bit 2 at 0x3BE
    // shows up as bit 2 of that port's control register.
    EXPECT_EQ(errorOf([](ZephPortIo& z) { z.SetPortBit(0x3BE, 2); }, zeph, &description), 0)
        << description.toStdString();
    EXPECT_EQ(zeph.backendName(0x3BC), QStringLiteral("virtual"));
    EXPECT_EQ(openVirtualPort(0x3BC)->read(2) & 0x04, 0x04);
}

TEST_F(ZephTest, ASecondProgramIsRefusedThePortALiveOneHoldsAndGetsItOnceThatOneDied) {
    // A known data byte written first lets the test see that the refused write never reached the
    // pins.
    openVirtualPort(0x278)->write(0, 0x55);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // The first copy of the program, driving the port.
        const auto port = openPortBackend(0x278, "virtual", PortRole::Holder);
        const char held = port ? 1 : 0;
        if (::write(ready[1], &held, 1) == 1) ::pause();
        ::_exit(0);
    }
    char held = 0;
    // Blocking on this read keeps the parent from trying the port before the child holds it; a 0
    // means the child could not open it.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(held, 1);

    // The second copy's jog: refused, naming the first, and nothing written.
    QString description;
    // The refusal names the holder by its process name and id.
    EXPECT_EQ(errorOf([](ZephPortIo& z) { z.PortOut(0x278, 0x02); }, zeph, &description), 68);
    EXPECT_EQ(description, QStringLiteral("Device unavailable: the parallel port at 278h cannot be opened: it is "
                                          "held by another program: %1 (process %2). Close that program, or "
                                          "let it finish, and try again.")
                               .arg(QString::fromStdString(processName(first)))
                               .arg(first));
    EXPECT_EQ(openVirtualPort(0x278)->read(0), 0x55);

    // Killed: it holds nothing, and the next call takes the port.
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    EXPECT_EQ(errorOf([](ZephPortIo& z) { z.PortOut(0x278, 0x02); }, zeph, &description), 0)
        << description.toStdString();
    EXPECT_EQ(openVirtualPort(0x278)->read(0), 0x02);
}

TEST(PortUnavailableText, NamesTheBaseAsTheSetupWindowWritesIt) {
    const QString reason = QStringLiteral("it is held by another program: lptwatch (process 9). Close that "
                                          "program, or let it finish, and try again");
    // A register address is given under its port's base: 0x27A shows as 278h and 0x3BD as 3BCh.
    // The reason ends with a full stop.
    EXPECT_EQ(portUnavailableText(0x27A, reason),
              QStringLiteral("Device unavailable: the parallel port at 278h cannot be opened: ") + reason +
                  QStringLiteral("."));
    EXPECT_TRUE(portUnavailableText(0x378, reason).contains(QStringLiteral(" 378h ")));
    EXPECT_TRUE(portUnavailableText(0x3BD, reason).contains(QStringLiteral(" 3BCh ")));
    EXPECT_EQ(portAddressText(0x3BC), "3BCh");
}

TEST_F(ZephTest, TheDeclaredExtrasWorkOnTheSameRegisters) {
    // The library is loaded directly to reach exports the wrapper does not use; these act on the
    // same virtual registers.
    QLibrary lib(QCoreApplication::applicationDirPath() + QStringLiteral("/zeph"));
    ASSERT_TRUE(lib.load()) << lib.errorString().toStdString();
    auto wordOut = reinterpret_cast<void (*)(int16_t, uint16_t)>(lib.resolve("PortWordOut"));
    auto wordIn = reinterpret_cast<uint16_t (*)(int16_t)>(lib.resolve("PortWordIn"));
    auto in = reinterpret_cast<uint8_t (*)(int16_t)>(lib.resolve("PortIn"));
    auto right = reinterpret_cast<void (*)(int16_t, uint8_t)>(lib.resolve("RightPortShift"));
    auto left = reinterpret_cast<void (*)(int16_t, uint8_t)>(lib.resolve("LeftPortShift"));
    auto driver = reinterpret_cast<int16_t (*)()>(lib.resolve("IsDriverInstalled"));
    ASSERT_TRUE(wordOut && wordIn && in && right && left && driver);
    ASSERT_TRUE(lib.resolve("PortDWordOut") && lib.resolve("PortDWordIn"));

    setVirtualStatus(0x378, 0x78);
    // The high byte would go to Status, which takes no writes, so the word read back is the status
    // byte 0x78 above the data byte 0x02.
    wordOut(Data, 0x7702);                // low byte to data; status is input only
    EXPECT_EQ(view->read(0), 0x02);
    EXPECT_EQ(wordIn(Data), 0x7802);
    // As the expectations show, the second argument is the bit shifted in: 0x02 shifted right with
    // 1 gives 0x81, and 0x81 shifted left with 0 gives 0x02.
    right(Data, 1);
    EXPECT_EQ(in(Data), 0x81);
    left(Data, 0);
    EXPECT_EQ(in(Data), 0x02);
    EXPECT_NE(driver(), 0);
}

TEST(PortIoSeam, TheLibraryIsTheDefault) {
    RecordingPort recording;
    // setPortIo replaces the program's port; passing nullptr brings back the library wrapper as
    // the default.
    setPortIo(&recording);
    EXPECT_EQ(&portIo(), &recording);
    setPortIo(nullptr);
    EXPECT_NE(dynamic_cast<ZephPortIo*>(&portIo()), nullptr);
}

}  // namespace
