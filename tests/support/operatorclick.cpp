/*
 * Judges shown widgets as a person at the screen would meet them. visiblePart clips a control by
 * its ancestors up to a window or a scroll area's viewport, and feeds both layoutFault and the
 * click checks usableByOperator and clickAsOperator. layoutFaults first checks the window itself:
 * against the screen and, for an MDI child, against the client area and its title bar. It then
 * runs layoutFault over each visible descendant, skipping windows, parts of compound controls and
 * plain containers, and prefixes each fault with controlName.
 */
#include "tests/support/operatorclick.h"
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <utility>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>

namespace {

// The inside of a scroll area is seen by scrolling: clipping stops there.
bool isScrolledViewport(const QWidget* w)
{
    // True only for the viewport widget itself, not for other children of the scroll area such as
    // its bars.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
    return area && area->viewport() == w;
}

// The part of the control that is not clipped by any parent, in its own
// coordinates.
QRect visiblePart(const QWidget* w)
{
    QRect r = w->rect();
    QPoint offset(0, 0);
    // offset sums the positions of the control and each ancestor passed, so each parent rect moved
    // by -offset lands in the control's coordinates. Example: a control at 10,5 in a 100x50 parent
    // at 0,0 in a 60x40 grandparent is clipped to -10,-5 100x50, then to -10,-5 60x40, leaving 0,0
    // 50x35. The loop stops at a window, and before clipping by a scroll area's viewport.
    for (const QWidget* p = w; p->parentWidget() && !p->isWindow(); p = p->parentWidget()) {
        offset += p->pos();
        if (isScrolledViewport(p->parentWidget()))
            break;
        const QRect parentRect = p->parentWidget()->rect().translated(-offset);
        r &= parentRect;
    }
    return r;
}

// Parts of a compound control (the edit of a combo box, the buttons of a
// tool bar, the bars of a scroll area) are judged with their control.
bool isPartOfControl(const QWidget* w)
{
    // Walks from the parent up to, but not including, the window. A scroll area reached from a
    // widget outside its viewport, such as one of its bars, claims that widget.
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QToolBar*>(p))
            return true;
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p))
            if (!area->viewport()->isAncestorOf(w))
                return true;
    }
    return false;
}

// Only plain text on one unwrapped line can be measured against the label's width. AutoText counts
// as rich text when Qt::mightBeRichText says so.
bool isOneLineLabel(const QLabel* label)
{
    if (label->wordWrap() || label->text().isEmpty())
        return false;
    const QString text = label->text();
    if (text.contains(QLatin1Char('\n')) || text.contains(QChar::LineSeparator))
        return false;
    return !(label->textFormat() == Qt::RichText
             || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)));
}

// What a window manager draws around a top-level window at the least: the
// window, its title bar and its borders must all be on the screen.
const QMargins kLeastDecorations(4, 28, 4, 4);

QString screenFault(const QWidget* window)
{
    // Falls back to the primary screen; with no screen at all, nothing is reported.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect available = screen->availableGeometry();
    // A frameGeometry equal to geometry means no frame was drawn, so the least decorations are
    // added. A 400x300 window at 0,0 is then checked as 408x332 at -4,-28, which lies outside a
    // screen whose available area starts at 0,0.
    QRect outer = window->frameGeometry();
    // Where no window manager has drawn a frame (offscreen), the one it
    // would draw.
    if (outer == window->geometry())
        outer = outer.marginsAdded(kLeastDecorations);
    if (available.contains(outer))
        return {};
    return QStringLiteral("lies outside the %1x%2 screen with its frame (%3x%4 at %5,%6)")
        .arg(available.width())
        .arg(available.height())
        .arg(outer.width())
        .arg(outer.height())
        .arg(outer.x())
        .arg(outer.y());
}

// The title bar of a child window as its style lays it out.
QStyleOptionTitleBar titleBarOption(const QMdiSubWindow* sub)
{
    QStyleOptionTitleBar title;
    title.initFrom(sub);
    title.titleBarFlags = sub->windowFlags();
    title.subControls = QStyle::SC_All;
    title.text = sub->windowTitle();
    // Only the title bar's height comes from the style; its width is the child window's.
    title.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, sub));
    return title;
}

// A child window opens wholly inside the visible client area, frame, title
// bar and its buttons included: only along a direction in which it is
// larger than the area may the rest lie beyond, to be scrolled to, and it
// then starts at the area's edge. Its caption is not cut short.
QString clientAreaFault(const QMdiSubWindow* sub)
{
    QMdiArea* area = sub->mdiArea();
    if (!area)
        return {};
    const QRect frame = sub->geometry();
    const QRect client = area->viewport()->rect();
    QStringList faults;
    // Checks one axis. A window that fits (length <= room) must start at 0 or after and end by
    // room: a 300 px window at x=800 in a 1000 px area lies 100 px to the right. A larger one must
    // start at 0, and the area's scroll bar on that axis must be visible.
    auto along = [&faults](const char* direction, int start, int length, int room, const QScrollBar* bar) {
        if (length <= room) {
            if (start < 0 || start + length > room)
                faults << QStringLiteral("lies %1 px %2 of the %3 px client area it fits in")
                              .arg(start < 0 ? -start : start + length - room)
                              .arg(QLatin1String(start < 0 ? (direction[0] == 'x' ? "left" : "above")
                                                           : (direction[0] == 'x' ? "right" : "below")))
                              .arg(room);
        } else if (start != 0 || !bar->isVisible()) {
            faults << QStringLiteral("is larger than the %1 px client area (%2 px) but opens at %3%4")
                          .arg(room)
                          .arg(length)
                          .arg(start)
                          .arg(bar->isVisible() ? QString() : QStringLiteral(" with no scroll bar"));
        }
    };
    along("x", frame.left(), frame.width(), client.width(), area->horizontalScrollBar());
    along("y", frame.top(), frame.height(), client.height(), area->verticalScrollBar());
    const QStyleOptionTitleBar title = titleBarOption(sub);
    const QStyle* style = sub->style();
    for (const auto& [control, name] :
         {std::pair{QStyle::SC_TitleBarCloseButton, "close box"}, std::pair{QStyle::SC_TitleBarMinButton, "minimise button"}}) {
        // The style gives button rects relative to the title bar, so translating by the frame's
        // top left puts them in viewport coordinates. Buttons the style does not lay out (invalid
        // rect) are skipped.
        const QRect button = style->subControlRect(QStyle::CC_TitleBar, &title, control, sub);
        if (button.isValid() && !client.contains(button.translated(frame.topLeft())))
            faults << QStringLiteral("has its %1 outside the client area").arg(QLatin1String(name));
    }
    const QRect label = style->subControlRect(QStyle::CC_TitleBar, &title, QStyle::SC_TitleBarLabel, sub);
    // The caption's full advance is compared with the width the style gives the label part of the
    // title bar.
    const int caption = sub->fontMetrics().horizontalAdvance(sub->windowTitle());
    if (label.width() < caption)
        faults << QStringLiteral("cuts its caption \"%1\": %2 px for %3").arg(sub->windowTitle()).arg(label.width()).arg(caption);
    // All faults of the child window are joined into one string, which is empty when there are
    // none.
    return faults.join(QStringLiteral("; "));
}

}  // namespace

QString controlName(const QWidget* w)
{
    // Falls back to the class name when the object has no name.
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                             : w->objectName();
    // The window a control belongs to: a child window inside the main
    // window's client area, or the top-level window.
    const QWidget* top = w;
    // Climbs to a top-level window or to the widget directly inside a QMdiSubWindow, so MDI
    // content is named after its form rather than after the main window. An unnamed owner shows as
    // "?".
    while (!top->isWindow() && !qobject_cast<const QMdiSubWindow*>(top->parentWidget()))
        top = top->parentWidget();
    if (top != w)
        name = (top->objectName().isEmpty() ? QStringLiteral("?") : top->objectName())
               + QLatin1Char('.') + name;
    return name;
}

QString layoutFault(const QWidget* control)
{
    // A tool bar is measured only along its orientation: its size hint's length against its actual
    // length.
    if (const auto* bar = qobject_cast<const QToolBar*>(control)) {
        const int needed = bar->orientation() == Qt::Horizontal ? bar->sizeHint().width()
                                                                : bar->sizeHint().height();
        const int has = bar->orientation() == Qt::Horizontal ? bar->width() : bar->height();
        if (has < needed)
            return QStringLiteral("is %1 px long, its buttons need %2").arg(has).arg(needed);
    }
    const QSize hint = control->minimumSizeHint();
    // An invalid hint means no minimum, and the check is skipped.
    if (hint.isValid() && (control->width() < hint.width() || control->height() < hint.height()))
        return QStringLiteral("is squeezed to %1x%2, needs %3x%4")
            .arg(control->width())
            .arg(control->height())
            .arg(hint.width())
            .arg(hint.height());
    // Checked before the width, so a label holding a carriage return reports that rather than a
    // cut text.
    if (const auto* label = qobject_cast<const QLabel*>(control);
        label && label->text().contains(QLatin1Char('\r')))
        return QStringLiteral("shows a carriage return as it is instead of a line break");
    if (const auto* label = qobject_cast<const QLabel*>(control); label && isOneLineLabel(label)) {
        // remove acts on a copy of the text, dropping every '&' before measuring; twice the margin
        // is added for the two sides.
        const int textWidth = label->fontMetrics().horizontalAdvance(label->text().remove(QLatin1Char('&')))
                              + 2 * label->margin();
        if (textWidth > label->contentsRect().width())
            return QStringLiteral("cuts its text \"%1\": %2 px wide, the text needs %3")
                .arg(label->text())
                .arg(label->contentsRect().width())
                .arg(textWidth);
    }
    // Any clipping by an ancestor counts here, however small.
    const QRect visible = visiblePart(control);
    if (visible != control->rect())
        return QStringLiteral("lies partly outside its window (%1x%2 of %3x%4 seen)")
            .arg(visible.width())
            .arg(visible.height())
            .arg(control->width())
            .arg(control->height());
    return {};
}

QStringList layoutFaults(QWidget* window)
{
    QStringList faults;
    // Empty results are dropped, so each check's return value can be passed in without testing it
    // first.
    auto report = [&faults](const QWidget* w, const QString& fault) {
        if (!fault.isEmpty())
            faults << controlName(w) + QLatin1Char(' ') + fault;
    };
    QWidget* frame = window;
    // A form inside an MDI child is judged by the QMdiSubWindow around it: its place in the client
    // area, and the screen fit of the main window holding it. frame switches too, so the size
    // check below uses the child window's size.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        frame = sub;
        report(window, clientAreaFault(sub));
        report(window, screenFault(sub->window()));
    } else {
        report(window, screenFault(window));
    }
    if (frame->width() < frame->minimumSizeHint().width()
        || frame->height() < frame->minimumSizeHint().height())
        report(window, QStringLiteral("opens at %1x%2, below the %3x%4 its contents need")
                           .arg(frame->width())
                           .arg(frame->height())
                           .arg(frame->minimumSizeHint().width())
                           .arg(frame->minimumSizeHint().height()));
    // findChildren is recursive, so nested controls are each checked.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Hidden widgets, separate windows and parts of compound controls are left to their
        // owners, or not judged at all.
        if (!w->isVisible() || w->isWindow() || isPartOfControl(w))
            continue;
        // Plain containers are judged by what they hold.
        if (w->metaObject() == &QWidget::staticMetaObject || isScrolledViewport(w))
            continue;
        report(w, layoutFault(w));
    }
    return faults;
}

::testing::AssertionResult usableByOperator(QWidget* control)
{
    // A null control fails at once, before any member is touched.
    if (!control)
        return ::testing::AssertionFailure() << "no control";
    const QString name = controlName(control);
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
    // A click needs only half of each dimension to be seen: a 100x30 button showing 60x30 passes,
    // while one showing 40x30 fails.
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
    // Clicks the centre of the visible part rather than of the whole control, so the press lands
    // where it can be seen.
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, visiblePart(control).center());
    // Lets the slots and events the click queued run before the caller checks their effects.
    QApplication::processEvents();
    return ::testing::AssertionSuccess();
}
