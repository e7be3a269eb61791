/*
 * Checks that writeDatInfo writes a wing record as eight comma-separated fields and a foam record
 * as four, each line ending in CR LF. It also checks that readDatInfo and readDatPaths read those
 * fields back. A foam record read through the wing layout must raise an error rather than come
 * back padded.
 */
#include "cutgen/datinfo.h"
#include "platform/runtimeerror.h"
#include "tests/support/doubles.h"

using DatInfoFile = WirebenchTest;

TEST_F(DatInfoFile, WingRecordHasEightFieldsFoamRecordFour) {
    DatInfoRecord wing{QStringLiteral("/w/left.dat"), QStringLiteral("/w/right.dat"), 10, 7.5, true,
                       QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2.5abc"), QString()};
    writeDatInfo(path(QStringLiteral("w.ct3")), wing);
    EXPECT_EQ(readProgramFile(QStringLiteral("w.ct3")),
              QByteArray("\"/w/left.dat\",\"/w/right.dat\",10,7.5,\"1\",\"0\",\"2.5abc\",\"\"\r\n"));
    const DatInfoRecord back = readDatInfo(path(QStringLiteral("w.ct3")), true);
    // The washout field stays text: "2.5abc" comes back unchanged, not cut down to a number.
    EXPECT_EQ(back.LeftWashoutAngle, QStringLiteral("2.5abc"));
    EXPECT_EQ(back.RightWashoutAngle, QString());
    EXPECT_EQ(back.RightChord, 7.5);

    DatInfoRecord foam;
    foam.LeftDatPath = QStringLiteral("/f/a.dat");
    foam.RightDatPath = QStringLiteral("/f/b.dat");
    foam.LeftChord = 0.5;
    foam.RightChord = 12;
    writeDatInfo(path(QStringLiteral("f.ct3")), foam);
    // Chords are written without a leading zero, so 0.5 becomes ".5" and 12 becomes "12".
    EXPECT_EQ(readProgramFile(QStringLiteral("f.ct3")),
              QByteArray("\"/f/a.dat\",\"/f/b.dat\",.5,12\r\n"));
    const DatPaths paths = readDatPaths(path(QStringLiteral("f.ct3")));
    EXPECT_EQ(paths.left, QStringLiteral("/f/a.dat"));
    EXPECT_EQ(paths.right, QStringLiteral("/f/b.dat"));
    // The wing window reading a foam record runs past its end.
    try {
        readDatInfo(path(QStringLiteral("f.ct3")), true);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        // Asking eight fields of a four-field line raises InputPastEndOfFile.
        EXPECT_EQ(e.number(), Err::InputPastEndOfFile);
    }
}
