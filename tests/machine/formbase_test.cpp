/*
 * Tests the window life cycle built on FormBase and FormSlot. A slot creates its window on the
 * first get() and runs Form_Load once. hideForm keeps the instance, while the close box unloads it
 * through Form_Unload, so the next get() loads a new one. Other tests cover unloadAllForms
 * following load order, the name registry, the guard wrappers that turn a raised error into the
 * run-time message box, and deleting a window unloaded inside a handler only after the outermost
 * handler returns. CountingForm's counters are static and are zeroed in SetUp.
 */
#include "machine/formbase.h"
#include "machine/machinestate.h"
#include "machine/stepoutput.h"
#include "machine/windowregistry.h"
#include "platform/runtimeerror.h"
#include "tests/support/doubles.h"
#include <QCoreApplication>
#include <QPointer>

namespace {

// Counts load and unload calls across all instances; the counters are static, so a window that is
// unloaded and created again adds to the same totals.
class CountingForm : public FormBase {
public:
    static inline int loads = 0;
    static inline int unloads = 0;
    void Form_Load() override { ++loads; }
    void Form_Unload() override { ++unloads; }
};

class OtherForm : public FormBase {};

// Defined at namespace scope, so every test in this file uses the same two slots.
FormSlot<CountingForm> countingSlot;
FormSlot<OtherForm> otherSlot;

class WindowsTest : public WirebenchTest {
protected:
    void SetUp() override {
        WirebenchTest::SetUp();
        // The counters outlive each test, so they are zeroed here; without this, each test's
        // expected counts would depend on the tests run before it.
        CountingForm::loads = CountingForm::unloads = 0;
    }
};

TEST_F(WindowsTest, OneInstancePerNameLoadedOnceAndCreatedAgainAfterUnload) {
    CountingForm* first = countingSlot.get();
    EXPECT_EQ(countingSlot.get(), first);
    EXPECT_EQ(CountingForm::loads, 1);

    first->hideForm();
    EXPECT_TRUE(countingSlot.isLoaded()) << "Hide keeps the instance";

    // close() unloads, unlike hideForm: Form_Unload runs and the slot becomes empty.
    first->close();   // the close box
    EXPECT_EQ(CountingForm::unloads, 1);
    EXPECT_FALSE(countingSlot.isLoaded());
    countingSlot.get();
    EXPECT_EQ(CountingForm::loads, 2) << "the next use loads it again";
}

TEST_F(WindowsTest, UnloadAllFollowsTheOrderOfLoading) {
    OtherForm* other = otherSlot.get();
    CountingForm* counting = countingSlot.get();
    // loadedForms lists windows in the order they were loaded; other is loaded first, so its index
    // must be lower.
    const QList<FormBase*> forms = loadedForms();
    ASSERT_GE(forms.size(), 2);
    EXPECT_LT(forms.indexOf(other), forms.indexOf(counting));
    unloadAllForms();
    EXPECT_TRUE(loadedForms().isEmpty());
    // Only CountingForm counts unloads, so 1 here means the counting window was unloaded exactly
    // once.
    EXPECT_EQ(CountingForm::unloads, 1);
}

TEST_F(WindowsTest, RegistryReachesWindowsByName) {
    registerWindow(QStringLiteral("TestCounting"), [] { return countingSlot.get(); },
                   [] { return countingSlot.isLoaded(); });
    EXPECT_FALSE(isWindowLoaded(QStringLiteral("TestCounting")));
    EXPECT_TRUE(showWindow(QStringLiteral("TestCounting")));
    EXPECT_TRUE(isWindowLoaded(QStringLiteral("TestCounting")));
    EXPECT_TRUE(countingSlot.peek()->isFormVisible());
    EXPECT_FALSE(showWindow(QStringLiteral("NoSuchWindow")));
}

TEST_F(WindowsTest, AnUnhandledErrorIsShownAsTheRunTimeMessageAndTheProgramGoesOn) {
    CountingForm* form = countingSlot.get();
    bool after = false;
    // guarded runs the lambda and catches the raised error, showing it as the run-time message;
    // for Overflow that message carries number 6. guard returns a wrapped callable, and the
    // trailing () calls it.
    form->guarded([] { raiseError(Err::Overflow); });
    form->guard([&] { after = true; })();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Run-time error '6':\r\n\r\nOverflow"));
    EXPECT_TRUE(after);
}

// A window unloaded inside a handler (its own, or one running inside another
// window's loop) is deleted only once the outermost handler has returned,
// so the handler and the control that called it never use a freed window.
TEST_F(WindowsTest, AWindowUnloadedInsideAHandlerIsDeletedOnlyAfterTheHandlerReturns) {
    // Runs the same check twice: once from the form's own handler, and once from a handler nested
    // inside the outer window's handler.
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "inside another window's handler" : "inside its own handler");
        OtherForm* outer = otherSlot.get();
        QPointer<CountingForm> form(countingSlot.get());
        auto unloadAndUse = [&] {
            unloadAllForms();   // as File -> Exit does
            EXPECT_TRUE(form) << "deleted under the handler";
            EXPECT_TRUE(form->isUnloaded());
            // An event pass made inside the handler must not delete the form; only after every
            // handler has returned may it go.
            QCoreApplication::processEvents();   // a loop's event pass
            EXPECT_TRUE(form);
        };
        if (nested)
            outer->guarded([&] { form->guarded(unloadAndUse); });
        else
            form->guarded(unloadAndUse);
        EXPECT_TRUE(loadedForms().isEmpty());
        // Delivers pending deleteLater events explicitly; the form must be gone only after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(form) << "deleted once the handler has returned";
    }
}

TEST_F(WindowsTest, OutsideEveryHandlerUnloadAllDeletesAtOnce) {
    QPointer<CountingForm> form(countingSlot.get());
    unloadAllForms();
    // With no handler running, unloadAllForms deletes the window at once, so the QPointer is null
    // with no event pass.
    EXPECT_FALSE(form);
}

}  // namespace
