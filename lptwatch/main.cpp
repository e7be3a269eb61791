#include "lptwatch/bitsetter.h"
#include "lptwatch/monitorwindow.h"
#include "lptwatch/lptplatform.h"
#include "lptwatch/portaccess.h"
#include "lptwatch/programicon.h"
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lptwatch"));
    QApplication::setWindowIcon(lptwatchIcon());

    // Linux needs no driver to install: access comes from the port backends,
    // so the one failure left is that none of them opens, and the operator is
    // told why and how to get access instead of the program ending without a
    // word.
    InitPortAccess();
    if (!PortIoReady()) {
        lptPlatform().message(StartupProblemText(QString::fromStdString(PortAccessProblem())),
                              QStringLiteral("ZEPH.DLL"));
        return 1;
    }

    int result = 0;
    {
        auto* monitor = new MonitorWindow;
        auto* bitSetter = new BitSetter;
        monitor->show();
        result = app.exec();
        // The monitor first, so that a new parport.ini lists its keys in
        // their usual order, the Bit Setter's two after them.
        delete monitor;
        delete bitSetter;
    }
    return result;
}
