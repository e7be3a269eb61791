#pragma once
#include "machine/formbase.h"
#include "machine/windowregistry.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "shell/windowlist.h"
#include "tests/support/doubles.h"
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QStringList>

// A stand-in for a window of another folder: it records its hooks and has
// the chord boxes of the generators.
class ProbeForm : public FormBase {
public:
    explicit ProbeForm(const QString& name, QStringList* log) : log_(log) {
        setObjectName(name);
        Text6 = new QLineEdit(this);
        Text6->setObjectName(QStringLiteral("Text6"));
        Text7 = new QLineEdit(this);
        Text7->setObjectName(QStringLiteral("Text7"));
        Text7->move(0, 30);
    }
    void Form_Activate() override { record(QStringLiteral("activate")); }
    void Form_Deactivate() override { record(QStringLiteral("deactivate")); }
    void Form_Unload() override {
        record(QStringLiteral("unload"));
        if (onUnload) onUnload();
    }
    std::function<void()> onUnload;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;

private:
    void record(const QString& what) {
        if (log_) log_->append(objectName() + QLatin1Char(' ') + what);
    }
    QStringList* log_;
};

// The program started as the operator starts it, in a temporary program
// folder, and torn down again whatever a test left open.
class ShellTest : public WirebenchTest {
protected:
    void SetUp() override {
        WirebenchTest::SetUp();
        probes.clear();
        log.clear();
        registerAllWindows();
    }
    void TearDown() override {
        unloadAllForms();
        delete existingMainWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WirebenchTest::TearDown();
    }

    // Starts the program; what start-up showed is then forgotten (the
    // settings window reports a missing settings.txt itself).
    MainWindow* start() {
        MainWindow* main = startWirebench();
        startUpShown = dialogs.shown;
        dialogs.shown.clear();
        return main;
    }
    QList<RecordingDialogs::Shown> startUpShown;

    void click(const QString& menuItemName) {
        QAction* item = mainWindow()->menuItem(menuItemName);
        ASSERT_NE(item, nullptr) << menuItemName.toStdString();
        item->trigger();
    }

    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Registers a probe under each name; the probes log into `log`.
    void registerProbes(const QStringList& names) {
        for (const QString& name : names) {
            registerWindow(
                name,
                [name]() -> FormBase* {
                    QPointer<ProbeForm>& p = probes[name];
                    if (!p || p->isUnloaded()) p = new ProbeForm(name, &log);
                    return p.data();
                },
                [name] { return probes.value(name) && !probes.value(name)->isUnloaded(); });
        }
    }

    // Kept beyond one test: the registry keeps the probes' accessors.
    static inline QMap<QString, QPointer<ProbeForm>> probes;
    static inline QStringList log;
};
