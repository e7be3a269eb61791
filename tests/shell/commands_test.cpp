/*
 * Drives the shell's menu and toolbar commands through the ShellTest fixture, then judges each one
 * by what the fixture recorded. That record covers dialogs shown, messages, programs started,
 * addresses opened and files written under path(). Most tests call start() first. They then set
 * fixture fields such as dialogs.printers, store.values, shell.startResult or priority before
 * clicking, because the command reads them when it runs. Several tests clear dialogs.shown or
 * shell.opened between steps so that only the messages of the step under test are counted.
 */
#include "machine/machinestate.h"
#include "machine/setupwindow.h"
#include "platform/programfolder.h"
#include "platform/runtimeerror.h"
#include "shell/mainmenu.h"
#include "shell/aboutwindow.h"
#include "shell/helpviewer.h"
#include "shell/portmonitor.h"
#include "shell/printwindow.h"
#include "shell/splashwindow.h"
#include "shell/sysinfo.h"
#include "shell/weblinks.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/operatorclick.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

TEST_F(ShellTest, CancelledPrinterDialogPrintsNothingAndSaysNothing) {
    start();
    // One entry per expected printer dialog; false makes that dialog come back cancelled, so
    // nothing may be written to printToPdf.
    dialogs.printers = {false};
    dialogs.printToPdf = path(QStringLiteral("never.pdf"));
    click(QStringLiteral("PrintForm"));
    // Exactly one dialog, the printer dialog, and no message after it.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("printer"));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Print"));
    EXPECT_FALSE(QFile::exists(dialogs.printToPdf));
}

TEST_F(ShellTest, PrintingTheActiveWindowWritesItsImage) {
    start();
    dialogs.printers = {true};
    dialogs.printToPdf = path(QStringLiteral("mainmenu.pdf"));
    click(QStringLiteral("PrintForm"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    const QByteArray pdf = readProgramFile(QStringLiteral("mainmenu.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The size floor tells a page carrying the window's image apart from a bare PDF header.
    EXPECT_GT(pdf.size(), 1000);
    // Any override cursor set while printing must be gone afterwards.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ShellTest, PrintingWithNoWindowOpenSaysSoWithoutAskingForAPrinter) {
    start();
    // Closing the main menu frame and flushing deferred deletes leaves no active window to print.
    mainMenu()->frame()->close();
    flushDeletes();
    // Drops dialogs from start-up so that only the print command's output is counted.
    dialogs.shown.clear();
    // Toolbar button 5 is the print command here; with no active window it must skip the printer
    // dialog.
    mainWindow()->asxToolbar1_ButtonClick(5);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("message"));
    EXPECT_EQ(dialogs.shown[0].text, noActiveWindowText());
}

TEST_F(ShellTest, SystemInformationStartsTheRegisteredToolOrIsUnavailable) {
    // Store keys join the key path and the value name with '|', the same form that GetKeyValue's
    // test below looks up.
    const QString pathKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO|PATH");
    const QString folderKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location|MSINFO");
    const QString toolsFolder = path(QStringLiteral("tools"));
    QDir().mkpath(toolsFolder);
    const QString tool = toolsFolder + QStringLiteral("/MSINFO32.EXE");
    struct Case {
        const char* what;
        QHash<QString, QString> values;
        bool toolFileExists;
        bool startWorks;
        // Each case resets the store, launch result, dialogs and tool file, so no earlier case
        // leaks into the next.
        QString expectedStart;   // empty: unavailable
    };
    // A 1024-character value fails but 1023 characters plus a NUL succeed with the NUL dropped, so
    // the buffer holds at most 1024 characters including the terminator. A registered path is used
    // ahead of the folder, and the folder yields a tool only when MSINFO32.EXE exists in it.
    const QList<Case> cases = {
        {"no values at all (Linux)", {}, false, true, {}},
        {"registered path", {{pathKey, "/opt/sysinfo/msinfo"}}, false, true, "/opt/sysinfo/msinfo"},
        {"registered path that does not start", {{pathKey, "/opt/sysinfo/msinfo"}}, false, false, {}},
        {"path wins over folder", {{pathKey, "/a/msinfo"}, {folderKey, toolsFolder}}, true, true, "/a/msinfo"},
        {"folder holding the tool", {{folderKey, toolsFolder}}, true, true, tool},
        {"folder without the tool", {{folderKey, toolsFolder}}, false, true, {}},
        {"value too long for the buffer", {{pathKey, QString(1024, QLatin1Char('x'))}}, false, true, {}},
        {"text and its NUL fill the buffer exactly",
         {{pathKey, QString(1023, QLatin1Char('x')) + QChar(u'\0')}}, false, true, QString(1023, QLatin1Char('x'))},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.values = c.values;
        shell.started.clear();
        shell.startResult = c.startWorks;
        dialogs.shown.clear();
        // The tool file is created or removed for each case because all cases share one tools
        // folder.
        if (c.toolFileExists) {
            QFile f(tool);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        } else {
            QFile::remove(tool);
        }
        splashWindow()->cmdSysInfo->click();
        if (c.expectedStart.isEmpty()) {
            EXPECT_EQ(dialogs.messages(), QStringList{"System Information Is Unavailable At This Time"});
        } else {
            EXPECT_EQ(shell.started, QStringList{c.expectedStart});
            EXPECT_TRUE(dialogs.shown.isEmpty());
        }
    }
    // The about window's button is the same command.
    store.values.clear();
    dialogs.shown.clear();
    // With the store emptied, the About window's button must give the same unavailable message.
    aboutWindow()->cmdSysInfo->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"System Information Is Unavailable At This Time"});
}

TEST_F(ShellTest, KeyValueDropsOneTrailingNulAndFailsEmpty) {
    // Exactly one trailing NUL is stripped from the stored text.
    store.values[QStringLiteral("SOFTWARE\\X|V")] = QStringLiteral("C:\\tools") + QChar(u'\0');
    QString value = QStringLiteral("old");
    EXPECT_TRUE(GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\X"), QStringLiteral("V"), value));
    EXPECT_EQ(value, QStringLiteral("C:\\tools"));
    value = QStringLiteral("old");
    // A missing value name returns false and empties the out value instead of leaving "old" in it.
    EXPECT_FALSE(GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\X"), QStringLiteral("W"), value));
    EXPECT_TRUE(value.isEmpty());
}

TEST_F(ShellTest, ViewParallelPortActivityStartsLptwatchFromTheProgramFolder) {
    start();
    click(QStringLiteral("ViewPort"));
    EXPECT_EQ(shell.started, QStringList{portMonitorPath()});
    // The launched monitor must live in the program folder itself.
    EXPECT_EQ(QFileInfo(portMonitorPath()).absolutePath(), QFileInfo(programFolder()).absoluteFilePath());
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // A failed launch must produce the not-started message naming the monitor's path.
    shell.startResult = false;
    click(QStringLiteral("ViewPort"));
    EXPECT_EQ(dialogs.messages(), QStringList{portMonitorNotStartedText(portMonitorPath())});
    EXPECT_TRUE(portMonitorNotStartedText(portMonitorPath()).contains(QStringLiteral("lptwatch")));
}

TEST_F(ShellTest, WebPagesOpenTheAddressesOfTheLinksFile) {
    start();
    // The links file has only a website, so the support address is derived as the host root plus
    // /support.htm, dropping the /shop/ path.
    writeProgramFile(QStringLiteral("wirebench-links.ini"), "website=https://cutter.test/shop/\r\n");
    click(QStringLiteral("OpenWebsite"));
    click(QStringLiteral("OpenSupport"));
    // Command12 and Command9 on the main menu open the same two addresses as the named commands.
    mainMenu()->Command12->click();
    mainMenu()->Command9->click();
    EXPECT_EQ(shell.opened, (QStringList{"https://cutter.test/shop/", "https://cutter.test/support.htm",
                                         "https://cutter.test/shop/", "https://cutter.test/support.htm"}));

    // An explicit support entry overrides the derived address.
    writeProgramFile(QStringLiteral("wirebench-links.ini"),
                     "website=https://cutter.test/\nsupport=https://help.cutter.test/support.htm\n");
    shell.opened.clear();
    click(QStringLiteral("OpenSupport"));
    EXPECT_EQ(shell.opened, QStringList{"https://help.cutter.test/support.htm"});

    // Without the file nothing is opened and the operator learns why.
    QFile::remove(path(QStringLiteral("wirebench-links.ini")));
    shell.opened.clear();
    click(QStringLiteral("OpenWebsite"));
    EXPECT_TRUE(shell.opened.isEmpty());
    // Exactly one message, and it names the missing links file.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("wirebench-links.ini")));
}

TEST_F(ShellTest, ShippedLinksAndHelpFilesAreUsable) {
    // The build puts data/ beside the programs.
    setProgramFolder(QCoreApplication::applicationDirPath());
    const QUrl website(websiteAddress());
    ASSERT_TRUE(website.isValid() && !website.host().isEmpty());
    QUrl root = website;
    // The shipped support address must follow the same root-plus-/support.htm rule as the derived
    // one.
    root.setPath(QStringLiteral("/support.htm"));
    EXPECT_EQ(supportAddress(), root.toString());
    EXPECT_TRUE(QFile::exists(programFile(helpFileName())));
}

TEST_F(ShellTest, OpenHelpShowsTheHelpDocumentWithKeywordSearch) {
    // The help file must exist before the command runs, since the viewer loads it from the program
    // folder.
    writeProgramFile(QStringLiteral("cordane-help.html"),
                     "<html><body><h1>Help</h1><p>Set Home Position first.</p></body></html>");
    start();
    click(QStringLiteral("OpenHelp"));
    ASSERT_TRUE(helpViewerLoaded());
    HelpViewer* viewer = helpViewer();
    EXPECT_TRUE(viewer->isFormVisible());
    EXPECT_EQ(viewer->documentPath(), programFile(QStringLiteral("cordane-help.html")));
    EXPECT_TRUE(viewer->browser->toPlainText().contains(QStringLiteral("Set Home Position")));
    // The lower-case search matches "Home Position", so keyword search ignores case.
    EXPECT_TRUE(viewer->findKeyword(QStringLiteral("home position")));
    EXPECT_TRUE(viewer->findKeyword(QStringLiteral("home position")));   // wraps to the top
    EXPECT_FALSE(viewer->findKeyword(QStringLiteral("kerf")));
    // A failed search still leaves text in searchResult for the operator.
    EXPECT_FALSE(viewer->searchResult->text().isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ShellTest, OpenHelpWithoutTheHelpFileSaysSo) {
    start();
    click(QStringLiteral("OpenHelp"));
    // Without the file no viewer is loaded, and the message names the expected path.
    EXPECT_FALSE(helpViewerLoaded());
    EXPECT_EQ(dialogs.messages(),
              QStringList{helpMissingText(programFile(QStringLiteral("cordane-help.html")))});
}

// Started without settings.txt no port is set, and the About window says so
// as a jog would, not that the usual port is simulated; once Machine Setup
// applies one it names that port as Machine Setup writes it.
TEST_F(ShellTest, AboutWindowNamesThePortBackendAndOkUnloadsIt) {
    // A backend whose name is "virtual" is reported by the About window as simulated, with no
    // motor moving.
    class VirtualPort : public RecordingPort {
    public:
        QString backendName(int16_t) override { return QStringLiteral("virtual"); }
    } simulated;
    setPortIo(&simulated);
    start();
    click(QStringLiteral("OpenAbout"));
    // Before any setup no data port is set, and the label asks for one instead of naming a default
    // port.
    EXPECT_EQ(aboutWindow()->lblPort->text(),
              QStringLiteral("No parallel port is set: choose the port in Machine Setup and press Done."));
    aboutWindow()->cmdOK->click();
    flushDeletes();
    EXPECT_FALSE(aboutWindowLoaded());

    SetupWindow* setup = setupWindow();
    // Reset Defaults followed by Done applies data port 0x378, which the label writes as "378h".
    setup->asxToolbar1_ButtonClick(1);   // Reset Defaults
    setup->asxToolbar1_ButtonClick(2);   // Done
    ASSERT_EQ(ms().Port.DataPort, 0x378);
    click(QStringLiteral("OpenAbout"));
    EXPECT_EQ(aboutWindow()->lblPort->text(), QStringLiteral("Port 378h: virtual (simulated) port, no motor will move."));
    // The recording backend is named as it is, without the simulated note.
    setPortIo(&port);
    EXPECT_EQ(portBackendText(), QStringLiteral("Port 378h: recording"));

    class MissingLibrary : public RecordingPort {
    public:
        // A backend that raises DllLoadError must be reported as a missing port library instead of
        // escaping from portBackendText().
        QString backendName(int16_t) override { raiseError(Err::DllLoadError); }
    } missing;
    setPortIo(&missing);
    EXPECT_TRUE(portBackendText().contains(QStringLiteral("port library not found")));
    // Points back at the fixture's port before the local backend goes out of scope.
    setPortIo(&port);
}

TEST_F(ShellTest, AboutWindowSaysWhichPriorityTheStepLoopsRunAt) {
    // lowestPermitted is the lowest nice the user may reach, nice is the current value, and
    // refuseAll makes every raise fail.
    struct Case {
        int lowestPermitted;
        int nice;
        bool refuseAll;
        const char* text;
    };
    const QString stall = QStringLiteral(", so steps can stall while other programs load the processor (see "
                                         "\"Step timing\" in the README).");
    const Case cases[] = {
        {-20, 0, false,
         "Step loops run at nice -20, raised from nice 0 while a step loop runs or a stepping window is active."},
        {-20, -20, false, "Step loops run at nice -20, the highest priority."},
        {20, 0, false, "Step loops run at nice 0: this user may not raise their priority"},
        // Permitted as far as the capability goes, refused by the kernel (a
        // container without the right): what was measured, not predicted.
        {-20, 0, true, "Step loops run at nice 0: the system refused to raise their priority"},
    };
    start();
    for (const Case& c : cases) {
        priority.lowestPermitted = c.lowestPermitted;
        priority.nice = c.nice;
        priority.refuseAll = c.refuseAll;
        click(QStringLiteral("OpenAbout"));
        ASSERT_TRUE(aboutWindowLoaded());
        QString expected = QString::fromUtf8(c.text);
        // Cases whose text lacks a final period are the ones not raised, and they get the stall
        // warning appended.
        if (!expected.endsWith(QLatin1Char('.'))) expected += stall;
        EXPECT_EQ(aboutWindow()->lblPriority->text(), expected);
        EXPECT_TRUE(usableByOperator(aboutWindow()->lblPriority));
        // The OK button must be usable through an operator click, not only through a direct
        // click().
        EXPECT_TRUE(clickAsOperator(aboutWindow()->cmdOK));
        flushDeletes();
        EXPECT_FALSE(aboutWindowLoaded());
        // Opening the About window must not change the nice value it reports.
        EXPECT_EQ(priority.nice, c.nice) << "looking leaves the priority as it found it";
    }
}

TEST_F(ShellTest, MainMenuButtonsOpenTheirWindows) {
    // Each main-menu button's object name is paired with the window it must open.
    const QList<QPair<QString, QString>> buttons = {
        {"Command3", "Form6"},  {"Command4", "Form14"}, {"Command8", "Form10"},
        {"Command5", "Form12"}, {"Command6", "Form1"},  {"Command7", "Form11"},
        {"Command2", "Form3"},  {"Command10", "Form4"}, {"Command13", "Form15"},
    };
    QStringList names;
    for (const auto& b : buttons) names << b.second;
    start();
    // Registers probes so each window the buttons open can be found by name.
    registerProbes(names);
    for (const auto& [button, name] : buttons) {
        SCOPED_TRACE(button.toStdString());
        mainMenu()->findChild<QPushButton*>(button)->click();
        ASSERT_TRUE(probes.value(name));
        EXPECT_TRUE(probes.value(name)->isFormVisible());
    }
    mainMenu()->Command1->click();
    // Command1's window is not probed, so it is looked up with window().
    EXPECT_TRUE(window(QStringLiteral("Form9"))->isFormVisible());
    // The label keeps its double space.
    EXPECT_EQ(mainMenu()->Command10->text(), QStringLiteral("Common  Axis Control"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ShellTest, GeneratorsGetTheChordsOfTheLastSetup) {
    start();
    registerProbes({QStringLiteral("Form14"), QStringLiteral("Form1")});
    // Chords are read when each generator opens, so 8.5 and 0 must reach Form14 as "8.5" and "0".
    ms().Setup.SetupLeftChord = Currency::fromDouble(8.5);
    ms().Setup.SetupRightChord = Currency::fromInt(0);
    mainMenu()->Command4->click();
    EXPECT_EQ(probes[QStringLiteral("Form14")]->Text6->text(), QStringLiteral("8.5"));
    EXPECT_EQ(probes[QStringLiteral("Form14")]->Text7->text(), QStringLiteral("0"));
    // Changing the right chord before the second click shows the value is read again, giving Form1
    // "6.25".
    ms().Setup.SetupRightChord = Currency::fromDouble(6.25);
    mainMenu()->Command6->click();
    EXPECT_EQ(probes[QStringLiteral("Form1")]->Text6->text(), QStringLiteral("8.5"));
    EXPECT_EQ(probes[QStringLiteral("Form1")]->Text7->text(), QStringLiteral("6.25"));
}

TEST_F(ShellTest, AWindowThatDoesNotExistYetGetsAClearMessage) {
    start();
    // An unknown window name returns false and produces exactly one message saying it is not
    // available.
    EXPECT_FALSE(openWindow(QStringLiteral("NoSuchWindow")));
    ASSERT_EQ(dialogs.messages(), QStringList{windowNotAvailableText(QStringLiteral("NoSuchWindow"))});
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("not available")));
}
