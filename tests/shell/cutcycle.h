#pragma once
#include "cutgen/datinfo.h"
#include "tests/shell/shellfixture.h"
#include <QDir>
#include <QTemporaryDir>

// The program started for a whole cut: the cut-file templates and the first
// working set installed in the program folder, the current directory (where
// the generator keeps its backups) a folder of its own, and readers of what
// went to the port.
class CutCycleTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(cwd.isValid());
        oldCwd = QDir::currentPath();
        QDir::setCurrent(cwd.path());
        const QByteArray emptyInfo = "\"\",\"\",1,1,\"0\",\"0\",\"0\",\"0\"\r\n";
        for (const char* name : {"temp_cut.txt", "temp_cut_cnt.txt", "cut.ct1", "cut_cnt.ct2"})
            writeProgramFile(QString::fromLatin1(name), "");
        writeProgramFile(QStringLiteral("temp_datinfo.txt"), emptyInfo);
        writeProgramFile(QStringLiteral("datinfo.ct3"), emptyInfo);
    }
    void TearDown() override {
        ShellTest::TearDown();
        QDir::setCurrent(oldCwd);
    }

    // The records of a whole-number file (cut.ct1, cut_cnt.ct2).
    QList<int> records(const QString& name) const {
        QList<int> out;
        for (const QByteArray& line : readProgramFile(name).split('\n'))
            if (!line.trimmed().isEmpty()) out << line.trimmed().toInt();
        return out;
    }
    // The bytes and their times on the data register (of the fixture's port
    // unless another one was installed).
    QList<int> dataBytes(const RecordingPort* from = nullptr) const {
        QList<int> out;
        for (const RecordingPort::Call& c : (from ? *from : port).calls)
            if (c.op == QLatin1String("out") && c.port == 0x378) out << c.value;
        return out;
    }
    QList<int64_t> dataTicks() const {
        QList<int64_t> out;
        for (const RecordingPort::Call& c : port.calls)
            if (c.op == QLatin1String("out") && c.port == 0x378) out << c.tick;
        return out;
    }
    // The hot-wire calls on the control register, as "set 0" / "clr 0".
    QStringList wireCalls(const RecordingPort* from = nullptr) const {
        QStringList out;
        for (const RecordingPort::Call& c : (from ? *from : port).calls)
            if (c.port == 0x37A) out << c.op + QLatin1Char(' ') + QString::number(c.value);
        return out;
    }
    QList<QByteArray> workingSet() const {
        return {readProgramFile(QStringLiteral("cut.ct1")), readProgramFile(QStringLiteral("cut_cnt.ct2")),
                readProgramFile(QStringLiteral("datinfo.ct3"))};
    }
    QString shownMessages() const { return dialogs.messages().join(QLatin1Char('|')); }

    // A wing working set of `ticks` steps of port byte 3 (X1 Back at the
    // default pins) in `segments` equal segments, over two profiles of
    // `segments` + 1 points, with its washout fields.
    void writeWingWorkingSet(int ticks, int segments) {
        QByteArray profile;
        for (int i = 0; i <= segments; ++i)
            profile += QByteArray::number(1.0 - double(i) / segments) + ' ' + QByteArray::number(i % 2 * .05) + "\r\n";
        writeProgramFile(QStringLiteral("left.dat"), profile);
        writeProgramFile(QStringLiteral("right.dat"), profile);
        DatInfoRecord r;
        r.LeftDatPath = path(QStringLiteral("left.dat"));
        r.RightDatPath = path(QStringLiteral("right.dat"));
        r.LeftChord = 1;
        r.RightChord = 1;
        r.hasWashout = true;
        r.LeftWashout = r.RightWashout = QStringLiteral("0");
        r.LeftWashoutAngle = r.RightWashoutAngle = QStringLiteral("0");
        writeDatInfo(path(QStringLiteral("datinfo.ct3")), r);
        QByteArray bytes, counts;
        for (int i = 0; i < ticks; ++i) bytes += "3\r\n";
        for (int k = 1; k <= segments; ++k) counts += QByteArray::number(ticks * k / segments) + "\r\n";
        writeProgramFile(QStringLiteral("cut.ct1"), bytes);
        writeProgramFile(QStringLiteral("cut_cnt.ct2"), counts);
    }

    QTemporaryDir cwd;
    QString oldCwd;
};
