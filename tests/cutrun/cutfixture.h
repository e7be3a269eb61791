#pragma once
#include "cutgen/datinfo.h"
#include "cutrun/cutwindow.h"
#include "machine/setupwindow.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "tests/support/doubles.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <map>

namespace cutrun_test {

// Runs a hook at chosen PortOut calls, as an operator's click arriving in
// the event pass after that step would.
class HookedPort : public RecordingPort {
public:
    std::map<int, std::function<void()>> hooks;
    void PortOut(int16_t p, uint8_t value) override {
        RecordingPort::PortOut(p, value);
        const auto it = hooks.find(count(QStringLiteral("out")));
        if (it != hooks.end()) {
            auto hook = it->second;
            hooks.erase(it);
            hook();
        }
    }
    // Control-register calls only (the hot wire).
    QList<Call> controlCalls() const {
        QList<Call> out;
        for (const Call& c : calls)
            if (c.port == 0x37A) out << c;
        return out;
    }
};

// The main window as the cut windows see it.
class MainLink : public MainWindowLink {
public:
    bool toolbarVisible = true;
    bool homeEnabled = false;
    QHash<int, QString> panels;
    void setPanelText(int panel, const QString& text) override { panels[panel] = text; }
    QString panelText(int panel) const override { return panels.value(panel); }
    void setToolbarVisible(bool visible) override { toolbarVisible = visible; }
    void setHomeControlEnabled(bool enabled) override { homeEnabled = enabled; }
    QSize clientSize() const override { return {1024, 768}; }
    void adoptChild(QWidget*) override {}
    bool isSetHomeChecked() const override { return false; }
    void setSetHomeChecked(bool) override {}
};

// Step values: X1 on bit 0 (dir bit 1), X2 on bit 2 (dir 3), Y1 on bit 4
// (dir 5), Y2 on bit 6 (dir 7). Back and Up carry the direction bit.
constexpr uint8_t kXForward = 0x01 + 0x04, kXBack = 0x03 + 0x0C;
constexpr uint8_t kYDown = 0x10 + 0x40, kYUp = 0x30 + 0xC0;

class CutFixture : public WirebenchTest {
protected:
    HookedPort hooked;
    MainLink link;

    void SetUp() override {
        WirebenchTest::SetUp();
        hooked.tickSource = &counter;
        setPortIo(&hooked);
        setMainWindowLink(&link);
        setupWindow();   // no settings file here: its message is not this test's business
        dialogs.shown.clear();
        setLeads(false, true, false, false);
        MachineState& m = ms();
        m.Port.DataPort = 0x378;
        m.Port.ControlPort = 0x37A;
        m.Port.StepBit = {0, 2, 4, 6};
        m.Port.DirBit = {1, 3, 5, 7};
        m.Values.StepsPerInch = 4000;
        m.Values.SpeedSliderMax = 30;
        m.Values.LeadInAmount = Currency::fromDouble(0.25);
        m.Timing.CutSpeed = Currency::fromInt(1);
        StepPatternTable& t = m.Patterns;
        t.X1ForwardStep = 0x01; t.X1BackStep = 0x03;
        t.X2ForwardStep = 0x04; t.X2BackStep = 0x0C;
        t.Y1DownStep = 0x10; t.Y1UpStep = 0x30;
        t.Y2DownStep = 0x40; t.Y2UpStep = 0xC0;
        // 1 ms per counter read: the busy waits end quickly.
        counter.setStep(1000000);
        writeCut({}, {});
    }
    void TearDown() override {
        WirebenchTest::TearDown();
    }

    void setLeads(bool leadIn, bool horizontal, bool vertical, bool reverseOut) {
        SetupWindow* f = setupWindow();
        f->lead_in->setChecked(leadIn);
        f->horizontal->setAutoExclusive(false);
        f->vertical->setAutoExclusive(false);
        f->horizontal->setChecked(horizontal);
        f->vertical->setChecked(vertical);
        f->lead_out->setChecked(reverseOut);
    }
    void setWire(const QString& pin, const QString& bit, bool activeLow, bool activeHigh) {
        SetupWindow* f = setupWindow();
        f->enable->setCurrentText(pin);
        f->enable_hold_bit->setText(bit);
        f->active_low->setAutoExclusive(false);
        f->active_high->setAutoExclusive(false);
        f->active_low->setChecked(activeLow);
        f->active_high->setChecked(activeHigh);
    }

    // A profile of n points along the chord, y = k / 100.
    QByteArray profile(int n) const {
        QByteArray out;
        for (int k = 0; k < n; ++k)
            out += QByteArray::number(k / double(qMax(1, n - 1))) + ' ' + QByteArray::number(k / 100.0) + "\r\n";
        return out;
    }
    void writeProfiles(int leftPoints, int rightPoints, double leftChord = 10, double rightChord = 10,
                       bool washout = true, const QString& leftFlag = "0", const QString& leftAngle = "0") {
        writeProgramFile("left.dat", profile(leftPoints));
        writeProgramFile("right.dat", profile(rightPoints));
        DatInfoRecord r;
        r.LeftDatPath = path("left.dat");
        r.RightDatPath = path("right.dat");
        r.LeftChord = leftChord;
        r.RightChord = rightChord;
        r.hasWashout = washout;
        r.LeftWashout = leftFlag;
        r.RightWashout = "0";
        r.LeftWashoutAngle = leftAngle;
        r.RightWashoutAngle = "0";
        writeDatInfo(path("datinfo.ct3"), r);
    }
    // Cut file of the given bytes and count file of the given records.
    void writeCut(const QList<int>& bytes, const QList<int>& counts) {
        QByteArray a, b;
        for (int v : bytes) a += QByteArray::number(v) + "\r\n";
        for (int v : counts) b += QByteArray::number(v) + "\r\n";
        writeProgramFile("cut.ct1", a);
        writeProgramFile("cut_cnt.ct2", b);
    }
    // Step bytes written (PortOut on the data register).
    QList<int> steps() const {
        QList<int> out;
        for (const auto& c : hooked.calls)
            if (c.op == QLatin1String("out")) out << c.value;
        return out;
    }
    QList<int64_t> stepTicks() const { return hooked.outTicks(); }
    static QList<int> repeat(int byte, int n) { return QList<int>(n, byte); }
    static QList<int> range(int from, int to) {
        QList<int> out;
        for (int i = from; i <= to; ++i) out << i;
        return out;
    }
};

} // namespace cutrun_test
