#include "platform/dialogs.h"
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What the real dialog showed: read from the modal window as soon as it is
// up, then closed.
QString textShownBy(const std::function<void()>& open) {
    QString shown;
    QTimer::singleShot(0, [&shown] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown = box->text();
            box->done(QMessageBox::No);
        } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            shown = input->labelText();
            input->reject();
        }
    });
    open();
    return shown;
}

// The messages end their lines with CR or CR LF (the pause message, every
// error report); the operator sees each as a line break.
TEST(QtDialogsTest, CarriageReturnsShowAsLineBreaksInEveryKindOfBox) {
    QtDialogs real;
    const QString text = QStringLiteral(" Cutting Process Paused \r Click OK to Continue\r\nLast");
    const QString expected = QStringLiteral(" Cutting Process Paused \n Click OK to Continue\nLast");
    EXPECT_EQ(textShownBy([&] { real.message(text, {}, Dialogs::Icon::Information); }), expected);
    EXPECT_EQ(textShownBy([&] { real.question(text, {}); }), expected);
    bool cancelled = false;
    EXPECT_EQ(textShownBy([&] { real.input(text, {}, {}, &cancelled); }), expected);
    EXPECT_TRUE(cancelled);
}

}  // namespace
