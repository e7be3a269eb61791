#include "machine/errorreport.h"
#include "machine/setupwindow.h"
#include "machine/machinestate.h"
#include "machine/stepoutput.h"
#include "platform/asxtoolbar.h"
#include "platform/richtextreader.h"
#include "platform/runtimeerror.h"
#include "shell/troubleshootersecondwindow.h"
#include "shell/wiringtroubleshooter.h"
#include "shell/troubleshooterpins.h"
#include "tests/support/doubles.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <functional>

namespace {

// Calls back on every port call with the number of bytes written so far, so
// a test can act in the middle of a given pulse.
class ScriptedPort : public RecordingPort {
public:
    std::function<void(const QString& op, int outs)> onCall;
    int outs = 0;
    void PortOut(int16_t p, uint8_t value) override {
        RecordingPort::PortOut(p, value);
        // A test whose stop never arrives fails instead of pulsing forever.
        if (++outs > 100) raiseError(Err::InvalidProcedureCall, QStringLiteral("runaway test"));
        fire(QStringLiteral("out"));
    }
    void reset() {
        calls.clear();
        registers.clear();
        outs = 0;
    }
    void ClrPortBit(int16_t p, uint8_t bit) override {
        RecordingPort::ClrPortBit(p, bit);
        fire(QStringLiteral("clr"));
    }
    int16_t GetPortBit(int16_t p, uint8_t bit) override {
        const int16_t v = RecordingPort::GetPortBit(p, bit);
        fire(QStringLiteral("get"));
        return v;
    }

private:
    void fire(const QString& op) {
        if (onCall) onCall(op, outs);
    }
};

// Runs an action in the loop's next pass of window events, as an operator's
// click during a pulse is: events run once per cycle, at its start.
void later(std::function<void()> action) {
    QMetaObject::invokeMethod(qApp, std::move(action), Qt::QueuedConnection);
}

constexpr int16_t kData = 0x378;
constexpr int16_t kStatus = 0x379;
constexpr int16_t kControl = 0x37A;
constexpr uint8_t kStepLines = 2 | 8 | 32 | 128;   // pins 3, 5, 7, 9

class TroubleshooterTest : public WirebenchTest {
protected:
    void SetUp() override {
        WirebenchTest::SetUp();
        hooked.tickSource = &counter;
        setPortIo(&hooked);
        counter.setStep(100000);   // 0.1 ms per read keeps the busy waits short
        // The default wiring applied as the setup window's Done applies it.
        SetupWindow* setup = setupWindow();
        setup->ResetDefaults();
        setup->ApplySettings(false);
        dialogs.shown.clear();
        hooked.reset();
    }

    // Stops the test from the events of the cycle after the one that wrote
    // byte `n`, the way a click on Stop during pulse n arrives.
    void stopDuringPulse(WiringTroubleshooter* w, int n) {
        hooked.onCall = [w, n](const QString& op, int outs) {
            if (op == QLatin1String("out") && outs == n) later([w] { w->Command9->click(); });
        };
    }

    // R, G or W for each of pins 1..25, as the connector picture shows them.
    static QString colours(const WiringTroubleshooter* w) {
        QString s;
        for (int pin = 1; pin <= 25; ++pin) {
            const QColor c = w->Shape1(pin)->FillColor();
            s += c == fiveVoltColour() ? QLatin1Char('R') : c == zeroVoltColour() ? QLatin1Char('G')
                                                                                 : QLatin1Char('W');
        }
        return s;
    }

    void writeExplanations() {
        for (const char* name : {"startppt.rtf", "xforwardppt.rtf", "yupppt.rtf", "xbackppt.rtf",
                                 "ydownppt.rtf"})
            writeProgramFile(QString::fromLatin1(name),
                             QByteArray("{\\rtf1\\ansi Explains ") + name + "\\par}");
    }

    QList<int64_t> ticksOf(const QString& op) const {
        QList<int64_t> out;
        for (const auto& c : hooked.calls)
            if (c.op == op) out << c.tick;
        return out;
    }

    ScriptedPort hooked;
};

TEST_F(TroubleshooterTest, YUpWithTheDefaultPinsPulses204AndLeaves68WithThePinsColouredByLevel) {
    WiringTroubleshooter* w = wiringTroubleshooter();
    EXPECT_EQ(colours(w), QString(25, QLatin1Char('W')));   // before the first test
    QString duringHigh;
    Qt::CursorShape cursorDuringTest = Qt::ArrowCursor;
    hooked.onCall = [&](const QString& op, int outs) {
        cursorDuringTest = w->cursor().shape();
        // The first clear after a byte: the picture shows the high half.
        if (op == QLatin1String("clr") && outs == 1 && duringHigh.isEmpty()) duringHigh = colours(w);
        if (op == QLatin1String("out") && outs == 1) later([w] { w->Command9->click(); });
    };
    w->Command6->click();

    EXPECT_EQ(hooked.outBytes(), (QList<uint8_t>{204, 204}));   // 12 + 192
    EXPECT_EQ(hooked.registers.value(kData), 68);                // pins 4 and 8 stay high
    //                 pin 1........10........20....25
    // Pins 1, 14, 17 and 11 are inverted: with their register bits at 0
    // they are at +5 V. Ground pins 18-25 stay white.
    EXPECT_EQ(duringHigh, QStringLiteral("RGGRRGGRRGRGGRGGRWWWWWWWW"));
    EXPECT_EQ(colours(w), QStringLiteral("RGGRGGGRGGRGGRGGRWWWWWWWW"));
    EXPECT_FALSE(w->loopRunning());
    EXPECT_EQ(cursorDuringTest, Qt::BusyCursor);
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(TroubleshooterTest, ControlAndStatusPinsFollowTheirRegisterBitsWithTheHardwareInversions) {
    struct Case { uint8_t control, status; const char* pins1to17; };
    const Case cases[] = {
        // Control bit 0 at 1 puts pin 1 at 0 V; status bit 7 at 0 puts pin 11 at +5 V.
        {0x01, 0x00, "G........GRGGRGGR"},
        {0x0E, 0x80, "R........GGGGGGRG"},   // control 1-3 set: 14, 17 low, 16 high
        {0x00, 0x78, "R........RRRRRRGR"},   // status 3-6 set: 10, 12, 13, 15 high
    };
    for (const Case& c : cases) {
        hooked.reset();
        hooked.registers[kControl] = c.control;
        hooked.registers[kStatus] = c.status;
        WiringTroubleshooter* w = wiringTroubleshooter();
        hooked.onCall = [w](const QString& op, int) {
            if (op == QLatin1String("out")) w->Command9_Click();
        };
        w->Command8->click();
        const QString shown = colours(w);
        const QString expected = QString::fromLatin1(c.pins1to17);
        for (int i = 0; i < expected.size(); ++i) {
            const int pin = i + 1;
            if (expected[i] == QLatin1Char('.')) continue;   // data pins 2-9
            EXPECT_EQ(shown[i], expected[i]) << "pin " << pin << " control " << int(c.control)
                                             << " status " << int(c.status);
        }
        EXPECT_EQ(hooked.registers.value(kControl), c.control);   // never written
    }
    EXPECT_EQ(hooked.count(QStringLiteral("set")) + hooked.count(QStringLiteral("not")), 0);
}

TEST_F(TroubleshooterTest, EachButtonPulsesItsAxisPairAndShowsItsExplanation) {
    writeExplanations();
    struct Case {
        QPushButton* WiringTroubleshooter::*button;
        const char* label;
        bool reverseX1;
        uint8_t byte;
        const char* file;
    };
    const Case cases[] = {
        {&WiringTroubleshooter::Command5, "XForward", false, 2 + 32, "xforwardppt.rtf"},
        {&WiringTroubleshooter::Command6, "Y Up", false, 12 + 192, "yupppt.rtf"},
        {&WiringTroubleshooter::Command7, "X Back", false, 3 + 48, "xbackppt.rtf"},
        {&WiringTroubleshooter::Command8, "Y Down", false, 8 + 128, "ydownppt.rtf"},
        // X1 reversed: its direction line goes with Forward instead of Back.
        {&WiringTroubleshooter::Command5, "XForward", true, 3 + 32, "xforwardppt.rtf"},
        {&WiringTroubleshooter::Command7, "X Back", true, 2 + 48, "xbackppt.rtf"},
    };
    for (const Case& c : cases) {
        setupWindow()->reverseX1->setChecked(c.reverseX1);
        setupWindow()->ApplySettings(false);
        hooked.reset();
        WiringTroubleshooter* w = wiringTroubleshooter();
        QPushButton* button = w->*c.button;
        EXPECT_EQ(button->text(), QString::fromLatin1(c.label));
        stopDuringPulse(w, 3);
        button->click();

        EXPECT_EQ(hooked.outBytes(), QList<uint8_t>(4, c.byte)) << c.label;
        EXPECT_EQ(w->RichTextBox1->toPlainText().trimmed(),
                  QStringLiteral("Explains ") + QString::fromLatin1(c.file))
            << c.label;
        // The step lines were cleared before the first byte and after each.
        ASSERT_GE(hooked.calls.size(), 5);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(hooked.calls[i].op, QStringLiteral("clr"));
        EXPECT_EQ(hooked.calls[4].op, QStringLiteral("out"));
        EXPECT_EQ(hooked.count(QStringLiteral("clr")), 4 + 4 * 4) << c.label;
        EXPECT_EQ(hooked.registers.value(kData) & kStepLines, 0) << c.label;
        EXPECT_EQ(hooked.registers.value(kData), c.byte & ~kStepLines) << c.label;
    }
    EXPECT_EQ(ms().Motion.PortByte, 0);   // the test does not track the position
    EXPECT_FALSE(ms().Motion.StepPending);
}

TEST_F(TroubleshooterTest, TowersSharingALinePulseTheSumOfTheirPatternsAsAJogWould) {
    // Both X motors on pins 2 (direction) and 3 (step): 3 + 3 carries into
    // pins 3 and 4, the same byte a common-axis jog writes, so the test shows
    // the operator the shared pin's effect instead of hiding it.
    setupWindow()->x2_dir->setEditText(QStringLiteral("Pin 2"));
    setupWindow()->x2_step->setEditText(QStringLiteral("Pin 3"));
    setupWindow()->ApplySettings(false);
    WiringTroubleshooter* w = wiringTroubleshooter();
    hooked.onCall = [w](const QString& op, int) {
        if (op == QLatin1String("out")) w->Command9_Click();
    };
    w->Command7->click();   // X Back: 3 for each tower
    EXPECT_EQ(hooked.outBytes(), (QList<uint8_t>{6}));
}

TEST_F(TroubleshooterTest, EachHalfCycleLastsTwoHundredFiftyMilliseconds) {
    WiringTroubleshooter* w = wiringTroubleshooter();
    stopDuringPulse(w, 2);
    w->Command5->click();

    const QList<int64_t> outs = ticksOf(QStringLiteral("out"));
    QList<int64_t> clears = ticksOf(QStringLiteral("clr"));
    ASSERT_EQ(outs.size(), 3);
    ASSERT_EQ(clears.size(), 4 + 3 * 4);
    const int64_t ms250 = 250'000'000;
    const int64_t slack = 200'000;   // two reads of the test counter
    for (int i = 0; i < outs.size(); ++i) {
        const int64_t high = clears[4 + 4 * i] - outs[i];
        EXPECT_GE(high, ms250) << "pulse " << i;
        EXPECT_LE(high, ms250 + slack) << "pulse " << i;
        if (i + 1 < outs.size()) {
            const int64_t low = outs[i + 1] - clears[4 + 4 * i + 3];
            EXPECT_GE(low, ms250) << "pulse " << i;
            EXPECT_LE(low, ms250 + slack) << "pulse " << i;
        }
    }
    // The low half of the last cycle is waited out too, before the test ends.
    EXPECT_GE(counter.value() - clears.last(), ms250);
}

TEST_F(TroubleshooterTest, StopDoneOrCloseDuringAPulseEndAfterThatCycleAndOneMoreWithStepLinesLow) {
    struct Case {
        const char* how;
        std::function<void(WiringTroubleshooter*)> act;
        bool hidden;
        bool unloaded;
    };
    const Case cases[] = {
        {"Stop", [](WiringTroubleshooter* w) { w->Command9->click(); }, false, false},
        {"Done", [](WiringTroubleshooter* w) { w->asxToolbar1_ButtonClick(1); }, true, false},
        {"close box", [](WiringTroubleshooter* w) { w->close(); }, true, true},
    };
    for (const Case& c : cases) {
        hooked.reset();
        WiringTroubleshooter* w = wiringTroubleshooter();
        w->showForm();
        const QPointer<WiringTroubleshooter> alive(w);
        bool unloadedDuringLoop = false;
        bool hiddenDuringLoop = false;
        hooked.onCall = [&, w](const QString& op, int outs) {
            if (op == QLatin1String("out") && outs == 2) later([&c, w] { c.act(w); });
            if (op == QLatin1String("out") && outs == 3) {
                unloadedDuringLoop = !alive || w->isUnloaded();
                hiddenDuringLoop = !w->isFormVisible();
            }
        };
        w->Command6->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(hooked.outBytes().size(), 3) << c.how;
        EXPECT_EQ(hooked.registers.value(kData) & kStepLines, 0) << c.how;
        EXPECT_EQ(hooked.calls.last().op, QStringLiteral("get")) << c.how;   // the last refresh
        EXPECT_FALSE(unloadedDuringLoop) << c.how;   // the loop never runs in a deleted window
        EXPECT_EQ(hiddenDuringLoop, c.hidden) << c.how;
        EXPECT_EQ(alive.isNull(), c.unloaded) << c.how;
        if (alive) {
            EXPECT_FALSE(w->loopRunning()) << c.how;
            EXPECT_EQ(w->isFormVisible(), !c.hidden) << c.how;
        }
    }
}

TEST_F(TroubleshooterTest, TheProgramsExitDuringAPulseEndsTheTestWithoutAnotherWrite) {
    WiringTroubleshooter* w = wiringTroubleshooter();
    const QPointer<WiringTroubleshooter> alive(w);
    hooked.onCall = [](const QString& op, int outs) {
        if (op == QLatin1String("out") && outs == 2) later([] { unloadAllForms(); });
    };
    w->Command5->click();
    // Deleted once the button's handler has returned, not under it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(hooked.outBytes().size(), 2);
    EXPECT_EQ(hooked.registers.value(kData) & kStepLines, 0);
}

TEST_F(TroubleshooterTest, AStartDuringATestIsRefusedAndTheTestRunsOnUntilStopped) {
    WiringTroubleshooter* w = wiringTroubleshooter();
    hooked.onCall = [w](const QString& op, int outs) {
        if (op != QLatin1String("out")) return;
        if (outs == 1) later([w] { w->Command5->click(); w->Command7->click(); });
        if (outs == 3) later([w] { w->Command9->click(); });
    };
    w->Command6->click();
    EXPECT_EQ(hooked.outBytes(), (QList<uint8_t>{204, 204, 204, 204}));
    EXPECT_FALSE(w->loopRunning());
}

TEST_F(TroubleshooterTest, APulseWithoutAPortGetsTheGuardsMessageAndWritesNothing) {
    ms().Port.DataPort = 0;
    WiringTroubleshooter* w = wiringTroubleshooter();
    for (int attempt = 0; attempt < 2; ++attempt) {
        w->Command6->click();
        EXPECT_FALSE(w->loopRunning());   // back to Idle: a second try gets the same answer
        EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
    }
    EXPECT_TRUE(hooked.calls.isEmpty());
    const QString text = unhandledErrorText(RuntimeError(Err::PortNotSet));
    EXPECT_EQ(dialogs.messages(), (QStringList{text, text}));
    EXPECT_TRUE(text.contains(portNotSetText()));
}

TEST_F(TroubleshooterTest, APortFailureDuringAPulseStillBringsTheStepLinesLow) {
    WiringTroubleshooter* w = wiringTroubleshooter();
    bool failed = false;
    hooked.onCall = [&failed](const QString& op, int outs) {
        // The refresh of the second pulse's high half fails once.
        if (op == QLatin1String("get") && outs == 2 && !failed) {
            failed = true;
            raiseError(Err::DllFunctionNotFound);
        }
    };
    w->Command6->click();
    EXPECT_EQ(hooked.outBytes().size(), 2);
    EXPECT_EQ(hooked.registers.value(kData), 68);   // step lines low, direction lines kept
    EXPECT_EQ(dialogs.messages(),
              QStringList{unhandledErrorText(RuntimeError(Err::DllFunctionNotFound))});
    EXPECT_FALSE(w->loopRunning());
}

TEST_F(TroubleshooterTest, ActivationShowsTheSetupAsItStandsAndSetsTheSlowMoveSpeed) {
    writeExplanations();
    ms().Timing.MoveSpeed = Currency::fromInt(12);
    // Changed in the setup window without its Done.
    SetupWindow* setup = setupWindow();
    setup->x1_step->setEditText(QStringLiteral("Pin 9"));
    setup->y2_dir->setEditText(QStringLiteral("Not a pin"));
    setup->reverseY1->setChecked(true);
    setup->reverseX2->setCheckState(Qt::PartiallyChecked);

    WiringTroubleshooter* w = wiringTroubleshooter();
    w->Form_Activate();
    EXPECT_EQ(ms().Timing.MoveSpeed.raw(), 100);   // 0.01 in/min, with no test run
    const QStringList labels{w->x1dir->text(), w->x1step->text(), w->y1dir->text(),
                             w->y1step->text(), w->x2dir->text(), w->x2step->text(),
                             w->y2dir->text(), w->y2step->text()};
    EXPECT_EQ(labels, (QStringList{"Pin 2", "Pin 9", "Pin 4", "Pin 5", "Pin 6", "Pin 7",
                                   "Not a pin", "Pin 9"}));
    EXPECT_EQ(w->Check1->checkState(), Qt::Unchecked);
    EXPECT_EQ(w->Check2->checkState(), Qt::Checked);
    EXPECT_EQ(w->Check3->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(w->Check4->checkState(), Qt::Unchecked);
    EXPECT_EQ(w->RichTextBox1->toPlainText().trimmed(), QStringLiteral("Explains startppt.rtf"));

    // The pulses still use the settings last applied: X1 step on pin 3.
    stopDuringPulse(w, 1);
    w->Command5->click();
    EXPECT_EQ(hooked.outBytes(), (QList<uint8_t>{34, 34}));
    // Coming back to the window shows the start document again.
    w->Form_Activate();
    EXPECT_EQ(w->RichTextBox1->toPlainText().trimmed(), QStringLiteral("Explains startppt.rtf"));
}

TEST_F(TroubleshooterTest, AMissingExplanationIsNamedInTheBoxAndTheTestRunsAllTheSame) {
    WiringTroubleshooter* w = wiringTroubleshooter();
    w->Form_Activate();
    EXPECT_EQ(w->RichTextBox1->toPlainText(),
              explanationMissingText(QStringLiteral("startppt.rtf"), path(QStringLiteral("startppt.rtf"))));
    stopDuringPulse(w, 1);
    w->Command8->click();
    EXPECT_EQ(hooked.outBytes(), (QList<uint8_t>{136, 136}));
    EXPECT_EQ(w->RichTextBox1->toPlainText(),
              explanationMissingText(QStringLiteral("ydownppt.rtf"), path(QStringLiteral("ydownppt.rtf"))));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(TroubleshooterTest, TheInstalledExplanationsReadAsTextAboutTheirTest) {
    // As the build puts them beside the program; a source path taken from
    // __FILE__ may be relative to wherever the compiler ran.
    const QDir data(QCoreApplication::applicationDirPath());
    struct Case { const char* file; const char* about; };
    const Case cases[] = {
        {"startppt.rtf", "Pins 2 to 9"},
        {"xforwardppt.rtf", "X Forward test"},
        {"xbackppt.rtf", "X Back test"},
        {"yupppt.rtf", "Y Up test"},
        {"ydownppt.rtf", "Y Down test"},
    };
    for (const Case& c : cases) {
        QFile f(data.filePath(QString::fromLatin1(c.file)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.file;
        const QByteArray rtf = f.readAll();
        EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << c.file;
        int depth = 0;
        for (char ch : rtf) depth += ch == '{' ? 1 : ch == '}' ? -1 : 0;
        EXPECT_EQ(depth, 0) << c.file;   // balanced groups
        QTextDocument doc;
        readRtf(rtf, &doc);
        EXPECT_TRUE(doc.toPlainText().contains(QString::fromLatin1(c.about))) << c.file;
    }
}

TEST_F(TroubleshooterTest, BothTroubleshooterWindowsAreTopLevel) {
    EXPECT_EQ(wiringTroubleshooter()->kind(), FormBase::Kind::TopLevel);
    EXPECT_EQ(wiringTroubleshooter()->windowTitle(), QStringLiteral("LptWatch / Troubleshooter"));
    EXPECT_EQ(troubleshooterSecondWindow()->kind(), FormBase::Kind::TopLevel);
    EXPECT_EQ(troubleshooterSecondWindow()->objectName(), QStringLiteral("Form20"));
    EXPECT_TRUE(wiringTroubleshooterLoaded());
    EXPECT_TRUE(troubleshooterSecondWindowLoaded());
}

TEST_F(TroubleshooterTest, TheFixedTextsOfTheWindow) {
    WiringTroubleshooter* w = wiringTroubleshooter();
    ASSERT_EQ(w->asxToolbar1->ButtonCount(), 1);
    EXPECT_EQ(w->asxToolbar1->ButtonCaption(1), QStringLiteral("Done"));
    EXPECT_EQ(w->asxToolbar1->ButtonToolTip(1), QStringLiteral("Done"));
    EXPECT_EQ(w->Command9->text(), QStringLiteral("Stop"));
    EXPECT_EQ(w->Frame1->title(), QStringLiteral("Current Settings"));
    EXPECT_EQ(w->Frame2->title(), QStringLiteral("Manual Control"));
    EXPECT_EQ(w->Frame3->title(), QStringLiteral("Analysis"));
    EXPECT_EQ(w->Frame4->title(), QStringLiteral("LptWatch"));
    // The pin labels read "x" until the first activation fills them in.
    for (const QLabel* label : {w->x1dir, w->x1step, w->y1dir, w->y1step, w->x2dir, w->x2step,
                                w->y2dir, w->y2step})
        EXPECT_EQ(label->text(), QStringLiteral("x")) << label->objectName().toStdString();
    for (const QCheckBox* box : {w->Check1, w->Check2, w->Check3, w->Check4})
        EXPECT_TRUE(box->text().isEmpty());   // only the box: the caption is a label beside it
    QStringList texts;
    for (const QLabel* label : w->findChildren<QLabel*>()) texts << label->text();
    for (const char* caption : {"X1 Dir.", "X1 Step", "Y1 Dir.", "Y1 Step", "X2 Dir.", "X2 Step",
                                "Y2 Dir.", "Y2 Step", "X1 Reversed", "Y1 Reversed", "X2 Reversed",
                                "Y2 Reversed", "+5 Volts at selected pin", "Zero Volts at selected pin"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(caption))) << caption;
}

}  // namespace
