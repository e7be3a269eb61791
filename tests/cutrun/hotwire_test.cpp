#include "cutrun/wingcutwindow.h"
#include "cutrun/foamcutwindow.h"
#include "cutrun/hotwire.h"
#include "platform/asxtoolbar.h"
#include "tests/cutrun/cutfixture.h"

namespace cutrun_test {
namespace {

class HotWireTest : public CutFixture {
protected:
    // The window loaded with the wire's line as the setup window now holds it.
    WingCutWindow* openWith(const QString& pin, const QString& bit, bool activeLow, bool activeHigh) {
        setWire(pin, bit, activeLow, activeHigh);
        return wingCutWindow();
    }
    QStringList wireCalls() const {
        QStringList out;
        for (const auto& c : hooked.controlCalls()) out << c.op + QString::number(c.value);
        return out;
    }
};

TEST_F(HotWireTest, OnOffAndUnloadFollowTheSwitchingTable) {
    // The second click and the unload both put the line at its off level.
    struct Case { QString pin, bit; bool low; QString on, off; };
    const Case cases[] = {
        {"Pin 1", "0", true, "set0", "clr0"},
        {"Pin 1", "0", false, "clr0", "set0"},
        {"Pin 14", "1", true, "set1", "clr1"},
        {"Pin 14", "1", false, "clr1", "set1"},
        {"Pin 16", "2", true, "clr2", "set2"},
        {"Pin 16", "2", false, "set2", "clr2"},
        {"Pin 17", "3", true, "set3", "clr3"},
        {"Pin 17", "3", false, "clr3", "set3"},
    };
    for (const Case& c : cases) {
        hooked.calls.clear();
        hooked.registers.clear();
        WingCutWindow* w = openWith(c.pin, c.bit, c.low, !c.low);
        EXPECT_TRUE(w->asxToolbar1->ButtonEnabled(3));
        w->asxToolbar1_ButtonClick(3);
        EXPECT_EQ(w->asxToolbar1->ButtonCaption(3), QStringLiteral("Hot Wire ON"));
        w->asxToolbar1_ButtonClick(3);
        EXPECT_EQ(w->asxToolbar1->ButtonCaption(3), QStringLiteral("Hot Wire OFF"));
        w->unloadForm();
        EXPECT_EQ(wireCalls(), (QStringList{c.on, c.off, c.off})) << c.pin.toStdString() << c.low;
    }
}

TEST_F(HotWireTest, PinsInvertedByThePortAreLowWhenTheirBitIsSet) {
    // Active low on pin 1: ON sets bit 0, which the port inverts to a low pin;
    // closing the window clears it (pin high, wire off).
    WingCutWindow* w = openWith("Pin 1", "0", true, false);
    w->ToggleHotWire();
    EXPECT_EQ(hooked.registers.value(0x37A) & 1, 1);
    w->showForm();
    w->close();
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_EQ(hooked.registers.value(0x37A) & 1, 0);
}

TEST_F(HotWireTest, NotUsedDisablesTheButtonAndUnloadWritesNothing) {
    FoamCutWindow* w = foamCutWindow();   // the setup window's design value is "Not Used"
    EXPECT_FALSE(w->asxToolbar1->ButtonEnabled(3));
    w->unloadForm();
    // No polarity selected, or an unknown pin text: nothing written either.
    for (const HotWireLine& line : {HotWireLine{"Pin 1", "0", false, false}, HotWireLine{"Pin 2", "0", true, false}})
        EXPECT_FALSE(writeHotWire(line, true));
    EXPECT_TRUE(hooked.controlCalls().isEmpty());
}

TEST_F(HotWireTest, AClickThatWritesNothingLeavesTheButtonSayingOff) {
    WingCutWindow* w = openWith("Pin 1", "0", true, false);
    struct Case { QString pin; bool low, high; };
    for (const Case& c : {Case{"Not Used", true, false}, Case{"Pin 1", false, false}}) {
        setWire(c.pin, "0", c.low, c.high);
        w->ToggleHotWire();
        EXPECT_EQ(w->asxToolbar1->ButtonCaption(3), QStringLiteral("Hot Wire OFF")) << c.pin.toStdString();
    }
    EXPECT_TRUE(hooked.controlCalls().isEmpty());
}

TEST_F(HotWireTest, TheButtonKeepsItsLoadStateAndEachSwitchReadsTheSetupAnew) {
    FoamCutWindow* w = foamCutWindow();
    EXPECT_FALSE(w->asxToolbar1->ButtonEnabled(3));
    setWire("Pin 16", "2", false, true);
    EXPECT_FALSE(w->asxToolbar1->ButtonEnabled(3));
    w->ToggleHotWire();
    setWire("Pin 17", "3", true, false);
    w->unloadForm();
    // The unload switches the setup's line off, and the line this window
    // switched on, which the setup no longer names.
    EXPECT_EQ(wireCalls(), (QStringList{"set2", "clr3", "clr2"}));
    EXPECT_EQ(foamCutWindow()->asxToolbar1->ButtonEnabled(3), true);
    EXPECT_EQ(foamCutWindow()->asxToolbar1->ButtonCaption(3), QStringLiteral("Hot Wire OFF"));
}

TEST_F(HotWireTest, TheOffClickAfterASetupChangeSwitchesBothLinesOff) {
    WingCutWindow* w = openWith("Pin 16", "2", false, true);
    w->ToggleHotWire();
    setWire("Pin 17", "3", true, false);
    w->ToggleHotWire();
    // Inverting bit 3 would have switched pin 17 on and left pin 16 on.
    EXPECT_EQ(wireCalls(), (QStringList{"set2", "clr3", "clr2"}));
    EXPECT_EQ(hooked.registers.value(0x37A) & 0x0C, 0);
    EXPECT_EQ(w->asxToolbar1->ButtonCaption(3), QStringLiteral("Hot Wire OFF"));
    // The line is off now: the unload writes the setup's line only.
    w->unloadForm();
    EXPECT_EQ(wireCalls(), (QStringList{"set2", "clr3", "clr2", "clr3"}));
}

TEST_F(HotWireTest, NoPartOfACutSwitchesTheWire) {
    setLeads(true, true, false, true);
    ms().Values.LeadInAmount = Currency::fromDouble(0.0005);
    writeCut({1, 2, 3}, {1, 0, 3});
    writeProfiles(5, 5);
    WingCutWindow* w = openWith("Pin 14", "1", false, true);
    w->Form_Activate();
    w->ToggleHotWire();
    hooked.hooks[2] = [w] { w->PauseCut(); };
    w->BeginCut();                      // to its end, with a pause
    hooked.hooks[3] = [w] { w->StopCut(); };
    w->BeginCut();                      // stopped
    QFile::remove(path("cut.ct1"));
    w->BeginCut();                      // an error after the lead-in
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(wireCalls(), QStringList{"clr1"});
    EXPECT_EQ(w->asxToolbar1->ButtonCaption(3), QStringLiteral("Hot Wire ON"));
}

TEST_F(HotWireTest, AtTheProgramsExitTheWireGoesOffAsTheWindowUnloads) {
    FoamCutWindow* w = foamCutWindow();
    setWire("Pin 1", "0", true, false);
    w->ToggleHotWire();
    EXPECT_EQ(hooked.registers.value(0x37A) & 1, 1);
    unloadAllForms();
    EXPECT_FALSE(foamCutWindowLoaded());
    EXPECT_EQ(hooked.registers.value(0x37A) & 1, 0);
}

TEST_F(HotWireTest, ABitChangedElsewhereStaysOffAtTheOffClick) {
    WingCutWindow* w = openWith("Pin 1", "0", true, false);
    w->ToggleHotWire();
    hooked.registers[0x37A] = 0;   // another program switched the wire off
    w->ToggleHotWire();
    EXPECT_EQ(hooked.registers.value(0x37A) & 1, 0);   // an inversion would put it on
    EXPECT_EQ(w->asxToolbar1->ButtonCaption(3), QStringLiteral("Hot Wire OFF"));
}

TEST_F(HotWireTest, AFailedWriteLeavesTheCaptionAsItWas) {
    WingCutWindow* w = openWith("Pin 1", "0", true, false);
    ms().Port.ControlPort = 0;   // no port set up yet
    emit w->asxToolbar1->ButtonClick(3);   // as a click arrives, through the window's guard
    EXPECT_EQ(w->asxToolbar1->ButtonCaption(3), QStringLiteral("Hot Wire OFF"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("Run-time error '30001':"));
}

// A port whose control register reads back as it stands, as the virtual
// port and a port through the kernel driver do, or one that cannot tell.
class ReadBackPort : public HookedPort {
public:
    QString backend = QStringLiteral("virtual");
    QString backendName(int16_t) override { return backend; }
};

TEST_F(HotWireTest, AWireLeftOnShowsOnWhereThePortCanTellAndOneClickSwitchesItOff) {
    // The program was killed with the wire on: the register still holds it.
    struct Case { QString backend, pin, bit; bool low; uint8_t control; QString caption; };
    const Case cases[] = {
        {"virtual", "Pin 1", "0", true, 0x01, "Hot Wire ON"},    // bit set: pin 1 low, active
        {"ppdev", "Pin 16", "2", false, 0x04, "Hot Wire ON"},    // bit set: pin 16 high, active
        {"virtual", "Pin 1", "0", false, 0x01, "Hot Wire OFF"},  // pin 1 low, active high: off
        {"virtual", "Pin 1", "0", true, 0x00, "Hot Wire OFF"},
        {"direct", "Pin 1", "0", true, 0x01, "Hot Wire OFF"},    // cannot tell: as designed
        {"virtual", "Not Used", "0", true, 0x01, "Hot Wire OFF"},
    };
    for (const Case& c : cases) {
        ReadBackPort port;
        port.backend = c.backend;
        port.registers[0x37A] = c.control;
        setPortIo(&port);
        WingCutWindow* w = openWith(c.pin, c.bit, c.low, !c.low);
        const std::string what = (c.backend + " " + c.pin).toStdString();
        EXPECT_EQ(w->asxToolbar1->ButtonCaption(3), c.caption) << what;
        if (c.caption == QLatin1String("Hot Wire ON")) {
            w->asxToolbar1_ButtonClick(3);
            EXPECT_EQ(w->asxToolbar1->ButtonCaption(3), QStringLiteral("Hot Wire OFF")) << what;
            EXPECT_EQ(port.registers.value(0x37A), 0) << what;
        }
        w->unloadForm();
        setPortIo(&hooked);
    }
}

// Notes the wire's bit as each message opens.
class WireAtMessage : public RecordingDialogs {
public:
    const RecordingPort* port = nullptr;
    QList<int> wireBits;
    void message(const QString& text, const QString& title, Icon icon) override {
        wireBits << (port->registers.value(0x37A) & 1);
        RecordingDialogs::message(text, title, icon);
    }
};

TEST_F(HotWireTest, WashoutLostMidCutSwitchesTheWireOffBeforeTheMessageThenHides) {
    writeCut(repeat(1, 6), {2, 4, 6});
    writeProfiles(4, 4);
    WingCutWindow* w = openWith("Pin 1", "0", true, false);
    w->showForm();
    w->Form_Activate();
    w->ToggleHotWire();
    WireAtMessage messages;
    messages.port = &hooked;
    setDialogs(&messages);
    hooked.hooks[3] = [&] {
        writeProfiles(4, 4, 10, 10, false);   // regenerated as a foam set meanwhile
        w->Form_Activate();
    };
    w->BeginCut();
    setDialogs(&dialogs);
    EXPECT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.wireBits, QList<int>{0});   // off while the operator reads it
    EXPECT_EQ(steps().size(), 3);                  // the cut stopped after that step
    EXPECT_FALSE(w->isFormVisible());
    EXPECT_EQ(w->asxToolbar1->ButtonCaption(3), QStringLiteral("Hot Wire OFF"));
}

} // namespace
} // namespace cutrun_test
