#include "cutrun/wingcutwindow.h"
#include "platform/dxfreader.h"
#include "shell/mainmenu.h"
#include "tests/shell/cutcycle.h"
#include <QPushButton>

namespace {

class CutWindowOpeningTest : public CutCycleTest {};

// The main window's first activation arrives in the opening's own event
// passes and takes the active child away for a moment; the opening runs on
// to its end, and the cut window coming back reads nothing new.
TEST_F(CutWindowOpeningTest, ADamagedCountFileIsReportedOnceAtTheFirstOpening) {
    start();
    writeProgramFile(QStringLiteral("left.dat"), "1 0\r\n.5 .06\r\n0 0\r\n");
    writeProgramFile(QStringLiteral("right.dat"), "1 0\r\n.5 .06\r\n0 0\r\n");
    writeProgramFile(QStringLiteral("datinfo.ct3"),
                     "\"" + path(QStringLiteral("left.dat")).toUtf8() + "\",\"" +
                         path(QStringLiteral("right.dat")).toUtf8() + "\",1,1,\"0\",\"0\",\"0\",\"0\"\r\n");
    writeProgramFile(QStringLiteral("cut_cnt.ct2"), "5\r\nabc\r\n");
    mainMenu()->Command8->click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].endsWith(QStringLiteral("\rModule 0, GDP")));
    EXPECT_EQ(wingCutWindow()->DXFReader1->DxfEntities().Count(), 2);
    // A later activation reads the files afresh, and reports again.
    mainMenu()->showForm();
    QCoreApplication::processEvents();
    wingCutWindow()->showForm();
    EXPECT_EQ(dialogs.messages().size(), 2);
}

} // namespace
