#pragma once
#include "machine/machinestate.h"
#include "machine/stepoutput.h"
#include "scripts/scriptwindow.h"
#include "tests/support/doubles.h"
#include <QListWidget>
#include <QStringList>

// A machine with step bits 0, 2, 4, 6 (X1, X2, Y1, Y2) and direction bits
// 1, 3, 5, 7, no axis reversed: X back = 15, X forward = 5, Y up = 240,
// Y down = 80. Ten steps per inch keep the runs short.
class ScriptTest : public WirebenchTest {
protected:
    HookedPort hooked;
    void SetUp() override {
        WirebenchTest::SetUp();
        // 0.1 ms per counter read: a step of several seconds waits in a
        // few ten thousand reads.
        counter.setStep(100000);
        hooked.tickSource = &counter;
        setPortIo(&hooked);
        MachineState& m = ms();
        m.Port.DataPort = 0x378;
        m.Port.StepBit = {0, 2, 4, 6};
        m.Port.DirBit = {1, 3, 5, 7};
        m.Port.StepMask = {1, 16, 4, 64};   // X1, Y1, X2, Y2
        m.Port.DirMask = {2, 32, 8, 128};
        buildStepPatternsFrom({});
        m.Values.StepsPerInch = 10;
        m.Values.SpeedSliderMax = 30;
        m.Timing.MoveSpeed = Currency::fromInt(1);
    }
    ScriptWindow* withLines(const QStringList& lines) {
        ScriptWindow* w = scriptWindow();
        w->List1->clear();
        w->List1->addItems(lines);
        return w;
    }
    void run(ScriptWindow* w) { w->asxToolbar1_ButtonClick(5); }
    // A saved set in the temporary folder; returns the Cut File's path.
    QString savedSet(const QString& name, const QByteArray& ct1, const QByteArray& ct2) {
        writeProgramFile(name + QStringLiteral(".ct1"), ct1);
        writeProgramFile(name + QStringLiteral(".ct2"), ct2);
        return path(name + QStringLiteral(".ct1"));
    }
    QList<int64_t> outTicks() const { return hooked.outTicks(); }
};
