// Loaded into the real wirebench or lptwatch inside the emulated PC
// (LD_PRELOAD), so the guest's script can work their controls as an
// operator would, while the programs themselves stay as shipped.
//
// GUEST_DRIVE names a folder. The script writes one command into the file
// cmd.N (N = 1, 2, ...); the program carries it out and answers in
// result.N, the first word "ok" or "error". The file "ready", holding the
// program's process number, appears once its event loop runs. Commands (PATH is "Name" or
// "Window/Control", object names as the program gives them):
//   click PATH           left click on the control's centre
//   start PATH           the same, answered before the click runs (a jog
//                        runs inside its click)
//   button WINDOW TEXT   click the button or tool-bar button captioned TEXT
//   type PATH TEXT       click into the box, select its text, type TEXT
//   key PATH KEY         press Return or Escape in the control
//   choose ACTION        the menu item with that object name, answered
//                        before it runs (Exit ends the program)
//   close PATH           the control's window closed with its close box,
//                        answered before
//   text PATH            answers the control's text, shown or not
//   modal                answers the text of the message box on screen
//                        (waiting up to 10 s for one), then presses its
//                        button: a box that ends the program when it closes
//                        is answered first
// Commands are read between events, also while a jog lets events run.
//
// GUEST_SLOW_RELEASE_MS, when set, makes each release of a claimed ppdev
// port (PPRELEASE) wait that long before it happens, so a watcher sampling
// meanwhile surely meets the moment a holder lets go.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <cstdarg>
#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <linux/ioctl.h>
#include <linux/ppdev.h>
#include <unistd.h>

namespace {

QString driveFolder() { return QString::fromLocal8Bit(qgetenv("GUEST_DRIVE")); }

bool shown(const QWidget* w) { return w && w->isVisible(); }

// The shown widget with this object name, a hidden one when none is shown.
QWidget* widgetNamed(const QString& name, QWidget* under) {
    QList<QWidget*> found;
    if (under) found = under->findChildren<QWidget*>(name);
    else
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == name) found << w;
    for (QWidget* w : found)
        if (shown(w)) return w;
    return found.isEmpty() ? nullptr : found.first();
}

QWidget* resolve(const QString& path) {
    QWidget* w = nullptr;
    for (const QString& part : path.split(QLatin1Char('/'))) {
        w = widgetNamed(part, w);
        if (!w) return nullptr;
    }
    return w;
}

QString textOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    return w->windowTitle();
}

QAbstractButton* buttonCaptioned(QWidget* window, const QString& text) {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!shown(b)) continue;
        if (b->text() == text) return b;
        if (auto* tool = qobject_cast<QToolButton*>(b))
            if (tool->defaultAction() && tool->defaultAction()->text() == text) return b;
    }
    return nullptr;
}

QAction* actionNamed(const QString& name) {
    for (QWidget* w : QApplication::allWidgets())
        for (QAction* a : w->findChildren<QAction*>(name)) return a;
    return nullptr;
}

class Driver : public QObject {
public:
    Driver() { QTimer::singleShot(0, this, [this] { begin(); }); }

private:
    void begin() {
        const QString path = driveFolder() + QStringLiteral("/ready");
        QFile ready(path + QStringLiteral(".new"));
        if (ready.open(QIODevice::WriteOnly)) {
            ready.write(QByteArray::number(QCoreApplication::applicationPid()) + "\n");
            ready.close();
            QFile::rename(path + QStringLiteral(".new"), path);
        }
        poll();
    }

    // Armed again before a command runs, so a command that lets events run
    // (a jog) still lets the next one in.
    void poll() {
        QFile command(driveFolder() + QStringLiteral("/cmd.%1").arg(next_));
        if (!command.open(QIODevice::ReadOnly)) {
            QTimer::singleShot(50, this, [this] { poll(); });
            return;
        }
        const QString line = QString::fromUtf8(command.readAll()).trimmed();
        const int number = next_++;
        QTimer::singleShot(50, this, [this] { poll(); });
        run(number, line);
    }

    void answer(int number, const QString& text) {
        const QString path = driveFolder() + QStringLiteral("/result.%1").arg(number);
        QFile out(path + QStringLiteral(".new"));
        if (out.open(QIODevice::WriteOnly)) {
            out.write(text.toUtf8() + "\n");
            out.close();
            QFile::rename(path + QStringLiteral(".new"), path);
        }
    }

    void run(int number, const QString& line) {
        const QString verb = line.section(QLatin1Char(' '), 0, 0);
        const QString path = line.section(QLatin1Char(' '), 1, 1);
        const QString rest = line.section(QLatin1Char(' '), 2);
        if (verb == QLatin1String("modal")) return readMessageBox(number, 100);
        if (verb == QLatin1String("choose")) {
            QAction* action = actionNamed(path);
            if (!action || !action->isEnabled()) return answer(number, QStringLiteral("error no menu item ") + path);
            answer(number, QStringLiteral("ok"));
            action->trigger();
            return;
        }
        QWidget* w = resolve(path);
        if (w && verb == QLatin1String("text")) return answer(number, QStringLiteral("ok ") + textOf(w));
        if (!w || !shown(w)) return answer(number, QStringLiteral("error no shown control ") + path);
        if (verb == QLatin1String("button")) {
            w = buttonCaptioned(w, rest);
            if (!w) return answer(number, QStringLiteral("error no button ") + rest);
        }
        if (verb == QLatin1String("start") || verb == QLatin1String("close")) answer(number, QStringLiteral("ok"));
        if (verb == QLatin1String("click") || verb == QLatin1String("start") || verb == QLatin1String("button")) {
            if (!w->isEnabled()) return answer(number, QStringLiteral("error disabled ") + path);
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        } else if (verb == QLatin1String("type")) {
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w, rest);
        } else if (verb == QLatin1String("key")) {
            QTest::keyClick(w, rest == QLatin1String("Escape") ? Qt::Key_Escape : Qt::Key_Return);
        } else if (verb == QLatin1String("close")) {
            w->window()->close();
            return;
        } else {
            return answer(number, QStringLiteral("error unknown command ") + line);
        }
        if (verb != QLatin1String("start")) answer(number, QStringLiteral("ok"));
    }

    void readMessageBox(int number, int triesLeft) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (triesLeft <= 0) return answer(number, QStringLiteral("error no message box"));
            QTimer::singleShot(100, this, [this, number, triesLeft] { readMessageBox(number, triesLeft - 1); });
            return;
        }
        answer(number, QStringLiteral("ok ") + box->text().simplified());
        QMetaObject::invokeMethod(box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
    }

    int next_ = 1;
};

void startDriver() {
    if (!driveFolder().isEmpty()) new Driver;
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)

extern "C" int ioctl(int fd, unsigned long request, ...) {
    va_list args;
    va_start(args, request);
    void* argument = va_arg(args, void*);
    va_end(args);
    using Ioctl = int (*)(int, unsigned long, ...);
    static const Ioctl real = reinterpret_cast<Ioctl>(::dlsym(RTLD_NEXT, "ioctl"));
    static const long slowRelease = std::getenv("GUEST_SLOW_RELEASE_MS") ? std::atol(std::getenv("GUEST_SLOW_RELEASE_MS")) : 0;
    if (request == PPRELEASE && slowRelease > 0) ::usleep(useconds_t(slowRelease * 1000));
    return real(fd, request, argument);
}
