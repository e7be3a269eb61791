#include "lptwatch/monitorwindow.h"
#include "lptwatch/parportini.h"
#include "lptwatch/programicon.h"
#include "tests/lptwatch/lptfixture.h"
#include "tests/support/operatorclick.h"
#include "tests/windows/screenshot.h"
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QToolButton>

// lptwatch's two windows, every page of the monitor's notebook as the
// operator pages through it, on the screen the test program runs on (CTest
// runs it on 1280x800 and on 1024x768).
namespace {

QString screenText() {
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

bool sameIcon(const QIcon& a, const QIcon& b) {
    return !a.isNull() && a.pixmap(32).toImage() == b.pixmap(32).toImage();
}

// The settings folder that the About page shows is a short one here: a long
// path is cut by the page's width whatever its layout (its full text is the
// label's tool tip).
class LptWatchWindowsTest : public LptWatchTest {
protected:
    void SetUp() override {
        LptWatchTest::SetUp();
        ASSERT_TRUE(shortFolder.isValid());
        ParportIni::setFolder(shortFolder.path());
    }
    QTemporaryDir shortFolder{QStringLiteral("/tmp/lw-XXXXXX")};
};

TEST_F(LptWatchWindowsTest, MonitorPagesAndBitSetterOpenUsable) {
    createWindows();
    monitor->show();
    auto check = [](const QString& what, QWidget* w) {
        QCoreApplication::processEvents();
        saveScreenshot(w, QStringLiteral("lptwatch ") + what);
        const QStringList faults = layoutFaults(w);
        EXPECT_TRUE(faults.isEmpty()) << what.toStdString() << " on " << screenText().toStdString()
                                      << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    };
    check(QStringLiteral("Main page"), monitor.get());
    // The pages as the operator pages through them.
    for (QToolButton* next : {monitor->SpeedButton[1], monitor->SpeedButton[3], monitor->SpeedButton[4]}) {
        ASSERT_TRUE(clickAsOperator(next));
        check(monitor->ActivePage() + QStringLiteral(" page"), monitor.get());
    }
    EXPECT_EQ(monitor->ActivePage(), QStringLiteral("About"));
    // The Bit Setter from the register table's menu.
    ASSERT_TRUE(clickAsOperator(monitor->SpeedButton[5]));
    ASSERT_TRUE(clickAsOperator(monitor->SpeedButton[6]));
    ASSERT_TRUE(clickAsOperator(monitor->SpeedButton[2]));
    ASSERT_EQ(monitor->ActivePage(), QStringLiteral("Main"));
    rightClick(monitor->BeepPanel[0]);
    QAction* bitSetterItem = monitor->PopupMenu1->actions().value(0);
    ASSERT_NE(bitSetterItem, nullptr);
    bitSetterItem->trigger();
    ASSERT_EQ(platform.modals.size(), 1);
    platform.modals.first()->show();
    EXPECT_TRUE(sameIcon(platform.modals.first()->windowIcon(), lptwatchIcon()));
    EXPECT_TRUE(sameIcon(monitor->windowIcon(), lptwatchIcon()));
    check(QStringLiteral("Bit Setter"), platform.modals.first());
}

}  // namespace
