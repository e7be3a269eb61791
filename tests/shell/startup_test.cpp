/*
 * Start the program through ShellTest's start() and check what start-up leaves behind and what
 * shutdown takes down. At start-up, the main window and main menu are shown, the settings and
 * start-up windows stay loaded but hidden, both speeds are 1, and waypoint and Home state is
 * cleared. Exit and the close button unload every loaded window, in load order, before the main
 * window goes. That includes a window loaded during another window's unload. Start-up's sweep of
 * staged file copies is driven with forked child processes: one already reaped, and one holding
 * the working-set lock.
 */
#include "cutgen/workingsetlock.h"
#include "machine/setupwindow.h"
#include "machine/machinestate.h"
#include "machine/mainwindowlink.h"
#include "platform/programfolder.h"
#include "shell/mainmenu.h"
#include "shell/aboutwindow.h"
#include "shell/splashwindow.h"
#include "tests/shell/shellfixture.h"
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

TEST_F(ShellTest, FirstStartWithoutWaypointFileShowsMainWindowAndMainMenu) {
    // These flags are set before start() so that their false values afterwards show start-up
    // clearing them, not just never setting them.
    ms().Motion.HomeIsSet = true;
    ms().Way.WayPoint1BeingEdited = true;
    MainWindow* main = start();

    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Cordane 3.0"));
    EXPECT_EQ(main->PositionPanel->text(), QStringLiteral("Home Position has not been Set"));
    EXPECT_FALSE(ms().Motion.HomeIsSet);
    EXPECT_FALSE(ms().Way.WayPoint1BeingEdited);
    const AxisPosition& w1 = ms().Way.WayPoint1;
    const AxisPosition& w2 = ms().Way.WayPoint2;
    EXPECT_TRUE(w1.X1 == 0 && w1.X2 == 0 && w1.Y1 == 0 && w1.Y2 == 0);
    EXPECT_TRUE(w2.X1 == 0 && w2.X2 == 0 && w2.Y1 == 0 && w2.Y2 == 0);

    ASSERT_TRUE(mainMenuLoaded());
    EXPECT_TRUE(mainMenu()->isFormVisible());
    auto* sub = qobject_cast<QMdiSubWindow*>(mainMenu()->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->mdiArea(), main->mdiArea);
    // Placed in the corner of the client area from the first showing on (at
    // the area's edge along a direction in which it is larger than the area).
    const QSize client = main->mdiArea->viewport()->size();
    // Each coordinate is expected at 0 when the sub-window is larger than the client area along
    // that axis, otherwise at 10 twips converted for the main menu. For example, a menu wider than
    // the viewport but shorter than it sits at (0, twipsToPixelsY(10)).
    EXPECT_EQ(sub->pos(), QPoint(sub->width() > client.width() ? 0 : twipsToPixelsX(10, mainMenu()),
                                 sub->height() > client.height() ? 0 : twipsToPixelsY(10, mainMenu())));
    EXPECT_EQ(ms().Timing.MoveSpeed, Currency::fromInt(1));
    EXPECT_EQ(ms().Timing.CutSpeed, Currency::fromInt(1));

    // The settings window is loaded for its controls, never shown.
    ASSERT_TRUE(setupWindowLoaded());
    EXPECT_FALSE(setupWindow()->isFormVisible());
    // The start-up window stays loaded, hidden.
    ASSERT_TRUE(splashWindowLoaded());
    EXPECT_FALSE(splashWindow()->isFormVisible());

    EXPECT_EQ(main->CommonDialog1.HelpFile, programFile(QStringLiteral("cordane-help.html")));
    EXPECT_EQ(main->CommonDialog1.HelpCommand, 0x101);
    EXPECT_TRUE(main->CommonDialog1.HelpKey.isEmpty());
}

TEST_F(ShellTest, StartUpAndAboutWindowsCarryTitleAndVersion) {
    start();
    SplashWindow* splash = splashWindow();
    EXPECT_EQ(splash->windowTitle(), QStringLiteral("About Cordane 3.0"));
    EXPECT_EQ(splash->lblTitle->text(), QStringLiteral("Cordane 3.0"));
    EXPECT_EQ(splash->lblVersion->text(), QStringLiteral("Version 3.0.34"));
    EXPECT_EQ(splash->cmdSysInfo->text(), QStringLiteral("&System Info..."));
    EXPECT_FALSE(splash->picIcon->pixmap().isNull());
    EXPECT_FALSE(splash->lblDisclaimer->text().isEmpty());
    // Unlike the About window checked below, the start-up window has no OK button at all.
    EXPECT_EQ(splash->findChild<QPushButton*>(QStringLiteral("cmdOK")), nullptr);

    click(QStringLiteral("OpenAbout"));
    ASSERT_TRUE(aboutWindowLoaded());
    AboutWindow* about = aboutWindow();
    EXPECT_TRUE(about->isFormVisible());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Cordane 3.0"));
    EXPECT_FALSE(about->picIcon->pixmap().isNull());
    EXPECT_EQ(about->lblTitle->text(), QStringLiteral("Cordane 3.0"));
    EXPECT_EQ(about->lblVersion->text(), QStringLiteral("Version 3.0.34"));
    EXPECT_EQ(about->lblDescription->text(), splash->lblDescription->text());
    EXPECT_EQ(about->lblDisclaimer->text(), splash->lblDisclaimer->text());
    EXPECT_EQ(about->cmdOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(about->cmdSysInfo->text(), QStringLiteral("&System Info..."));
}

TEST_F(ShellTest, ReopeningTheMainMenuAfterClosingItResetsBothSpeeds) {
    start();
    // Values other than 1 let the test tell whether showing or reloading the menu reset them.
    ms().Timing.MoveSpeed = Currency::fromInt(5);
    ms().Timing.CutSpeed = Currency::fromInt(7);

    // Showing it while it is still loaded keeps the speeds.
    click(QStringLiteral("OpenMainMenu"));
    EXPECT_EQ(ms().Timing.MoveSpeed, Currency::fromInt(5));

    mainMenu()->frame()->close();   // its close box
    flushDeletes();
    EXPECT_FALSE(mainMenuLoaded());
    EXPECT_EQ(ms().Timing.CutSpeed, Currency::fromInt(7));

    click(QStringLiteral("OpenMainMenu"));
    ASSERT_TRUE(mainMenuLoaded());
    EXPECT_TRUE(mainMenu()->isFormVisible());
    EXPECT_EQ(ms().Timing.MoveSpeed, Currency::fromInt(1));
    EXPECT_EQ(ms().Timing.CutSpeed, Currency::fromInt(1));
}

TEST_F(ShellTest, ExitAndCloseButtonUnloadEveryWindowInOrderThenTheMainWindow) {
    for (const bool byCloseButton : {false, true}) {
        SCOPED_TRACE(byCloseButton ? "close button" : "Exit");
        log.clear();
        MainWindow* main = start();
        registerProbes({QStringLiteral("Form10")});
        click(QStringLiteral("OpenAbout"));
        ASSERT_TRUE(showWindow(QStringLiteral("Form10")));
        // A cut-run window switches the hot wire off as it unloads, while the
        // main window is still there to show it.
        QString panelAtUnload;
        // The panel text is read back only while the main window is loaded. So "wire off" here
        // proves the main window still existed when Form10 unloaded.
        probes[QStringLiteral("Form10")]->onUnload = [&] {
            setStatusPanel(MainWindowLink::InfoPanel, QStringLiteral("wire off"));
            panelAtUnload = mainWindowLoaded() ? main->InfoPanel->text() : QString();
        };
        QStringList unloaded;
        // The unloading signal of each form is connected before shutdown, so the list records the
        // order in which unloads actually happen.
        for (FormBase* f : loadedForms())
            QObject::connect(f, &FormBase::unloading, f,
                             [&unloaded](FormBase* form) { unloaded << form->objectName(); });
        const QStringList loadOrder = [] {
            QStringList names;
            for (FormBase* f : loadedForms()) names << f->objectName();
            return names;
        }();
        // The start-up window and the two windows start() loads come first, then the About window
        // and the probe in the order this test opened them.
        EXPECT_EQ(loadOrder, (QStringList{"splashform", "Form9", "Form5", "frmAbout", "Form10"}));

        if (byCloseButton)
            main->close();
        else
            click(QStringLiteral("exit"));
        flushDeletes();

        EXPECT_EQ(unloaded, loadOrder);
        EXPECT_EQ(panelAtUnload, QStringLiteral("wire off"));
        EXPECT_TRUE(loadedForms().isEmpty());
        EXPECT_EQ(existingMainWindow(), nullptr);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(ShellTest, AWindowLoadedByAnotherWindowsUnloadIsUnloadedToo) {
    start();
    registerProbes({QStringLiteral("Form10"), QStringLiteral("Form11")});
    showWindow(QStringLiteral("Form10"));
    // Form11 is first loaded from inside Form10's unload. Exit must still find and unload it
    // before the main window is deleted.
    probes[QStringLiteral("Form10")]->onUnload = [] { window(QStringLiteral("Form11")); };
    click(QStringLiteral("exit"));
    flushDeletes();
    EXPECT_TRUE(log.contains(QStringLiteral("Form11 unload")));
    EXPECT_TRUE(loadedForms().isEmpty());
    EXPECT_EQ(existingMainWindow(), nullptr);
}

TEST_F(ShellTest, StartUpSweepsWhatKilledCopiesLeftBesideTheWorkingSet) {
    writeProgramFile(QStringLiteral("cut.ct1"), "cut");
    writeProgramFile(QStringLiteral("cut.ct1.~wirebench-new-k9J8h7"), "a staged copy of 80 MB");
    writeProgramFile(QStringLiteral("datinfo.ct3.~wirebench-old-0"), "old info");   // its target is gone
    // The operator's own files, though named like old copies.
    writeProgramFile(QStringLiteral("my wing.ct1"), "my cut");
    writeProgramFile(QStringLiteral("my wing.ct1.old1"), "my older cut");
    writeProgramFile(QStringLiteral("PANEL.CT1.old2"), "a retired cut");
    start();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("cut.ct1.~wirebench-new-k9J8h7"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("datinfo.ct3.~wirebench-old-0"))));
    EXPECT_EQ(readProgramFile(QStringLiteral("datinfo.ct3")), QByteArray("old info"));
    EXPECT_EQ(readProgramFile(QStringLiteral("my wing.ct1.old1")), QByteArray("my older cut"));
    EXPECT_EQ(readProgramFile(QStringLiteral("PANEL.CT1.old2")), QByteArray("a retired cut"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("PANEL.CT1"))));
}

// A save killed part-way (settings, notes, waypoints) leaves a staged file
// that names its process: start-up removes it once that process is gone.
TEST_F(ShellTest, StartUpRemovesTheStagedFilesOfKilledSaves) {
    // The child exits at once and is reaped, so its pid names a process that is no longer running
    // when start() sweeps.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const QString killed = QStringLiteral(".~wirebench-new-%1-a1B2c3").arg(gone);
    // The test process's parent is alive, so a staged file named with its pid belongs to a save
    // that may still be in progress and must be kept.
    const QString running = QStringLiteral(".~wirebench-new-%1-a1B2c3").arg(::getppid());
    writeProgramFile(killed, "half a settings.t");
    writeProgramFile(running, "another copy's save");
    start();
    EXPECT_FALSE(QFile::exists(path(killed)));
    EXPECT_EQ(readProgramFile(running), QByteArray("another copy's save"));
}

// A second copy started on the folder while the first holds the working
// set sweeps nothing there (the leftovers may be the first one's swap in
// progress) and says which program holds it.
TEST_F(ShellTest, StartUpWhileAnotherCopyHoldsTheWorkingSetSweepsNothing) {
    writeProgramFile(QStringLiteral("cut.ct1"), "cut");
    writeProgramFile(QStringLiteral("cut.ct1.~wirebench-new-k9J8h7"), "being copied");
    // The pipe orders the two processes: the parent's read returns only after the child has taken
    // the lock, so start() always runs while the lock is held.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t first = ::fork();
    if (first == 0) {
        // The lock stays held because the child never leaves this scope; it pauses until the
        // parent kills it after start().
        const WorkingSetLock held = WorkingSetLock::take();
        (void)!::write(ready[1], "h", 1);
        for (;;) ::pause();
    }
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    start();
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The staged copy survives, because the sweep is skipped entirely while another process holds
    // the working set.
    EXPECT_EQ(readProgramFile(QStringLiteral("cut.ct1.~wirebench-new-k9J8h7")), QByteArray("being copied"));
    QStringList m;
    // startUpShown is searched here because start() clears dialogs.shown after copying it.
    for (const RecordingDialogs::Shown& shown : startUpShown)
        if (shown.text.startsWith(QStringLiteral("Cut File copies"))) m << shown.text;
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Cut File copies interrupted earlier were not tidied up at this "
                                               "start: Permission denied: the working Cut Files in ")))
        << m[0].toStdString();
    // The message must name the pid of the child that holds the lock.
    EXPECT_TRUE(m[0].contains(QStringLiteral(" (process %1).").arg(first))) << m[0].toStdString();
}
