#include "tests/support/operatorclick.h"
#include <QApplication>
#include <QTest>

namespace {

QString describe(const QWidget* w)
{
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                             : w->objectName();
    const QWidget* top = w->window();
    if (top && top != w)
        name = (top->objectName().isEmpty() ? QStringLiteral("?") : top->objectName())
               + QLatin1Char('.') + name;
    return name;
}

// The part of the control that is not clipped by any parent, in its own
// coordinates.
QRect visiblePart(const QWidget* w)
{
    QRect r = w->rect();
    QPoint offset(0, 0);
    for (const QWidget* p = w; p->parentWidget() && !p->isWindow(); p = p->parentWidget()) {
        offset += p->pos();
        const QRect parentRect = p->parentWidget()->rect().translated(-offset);
        r &= parentRect;
    }
    return r;
}

}  // namespace

::testing::AssertionResult usableByOperator(QWidget* control)
{
    if (!control)
        return ::testing::AssertionFailure() << "no control";
    const QString name = describe(control);
    if (!control->isVisible())
        return ::testing::AssertionFailure() << name.toStdString() << " is not shown";
    if (!control->isEnabled())
        return ::testing::AssertionFailure() << name.toStdString() << " is disabled";
    const QSize hint = control->minimumSizeHint();
    if (hint.isValid() && (control->width() < hint.width() || control->height() < hint.height()))
        return ::testing::AssertionFailure()
               << name.toStdString() << " is squeezed to " << control->width() << "x"
               << control->height() << ", needs " << hint.width() << "x" << hint.height();
    const QRect visible = visiblePart(control);
    if (visible.width() < control->width() / 2 || visible.height() < control->height() / 2)
        return ::testing::AssertionFailure()
               << name.toStdString() << " lies mostly outside its window";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult clickAsOperator(QWidget* control)
{
    auto usable = usableByOperator(control);
    if (!usable)
        return usable;
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, visiblePart(control).center());
    QApplication::processEvents();
    return ::testing::AssertionSuccess();
}
