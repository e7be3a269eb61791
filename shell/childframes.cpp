#include "shell/childframes.h"
#include "machine/screenplacement.h"
#include "machine/windowframes.h"
#include <QApplication>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

namespace {
const char* const fittedSizeProperty = "wirebenchFittedSize";
const char* const scrollProperty = "wirebenchScrollWhenShown";
}

int titleBarWidth(const QMdiSubWindow* sub) {
    const QStyle* style = sub->style();
    QStyleOptionTitleBar title = childTitleBarOption(sub);
    const QMargins frame = childWindowFrame(sub);
    // Measured on a bar wider than any window's: what is not the caption's
    // room on it is the buttons'.
    const int wide = 4000;
    title.rect = QRect(0, 0, wide, frame.top());
    const QRect label = style->subControlRect(QStyle::CC_TitleBar, &title, QStyle::SC_TitleBarLabel, sub);
    // The active window's caption is drawn bold by some styles.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int caption = QFontMetrics(font).horizontalAdvance(sub->windowTitle());
    // The style draws the caption a few pixels in from its label's edges
    // and says not how far: room to spare, so it is never cut short.
    const int captionInset = 8;
    return wide - label.width() + caption + frame.left() + frame.right() + captionInset;
}

void fitChildFrame(QMdiSubWindow* sub, QSize content) {
    const QMargins m = sub->contentsMargins();
    QSize frame = content.grownBy(m);
    frame.setWidth(std::max(frame.width(), titleBarWidth(sub)));
    if (sub->size() != frame) sub->resize(frame);
    sub->setProperty(fittedSizeProperty, sub->size());
}

bool hasFittedSize(const QMdiSubWindow* sub) { return sub->property(fittedSizeProperty).toSize() == sub->size(); }

void keepInsideClientArea(QMdiSubWindow* sub) {
    const QMdiArea* area = sub->mdiArea();
    if (!area) return;
    const QPoint inside = keptInside(sub->pos(), sub->size(), area->viewport()->rect());
    if (inside != sub->pos()) sub->move(inside);
}

void rememberScrollPosition(QMdiSubWindow* sub) {
    const QMdiArea* area = sub->mdiArea();
    if (!area) return;
    sub->setProperty(scrollProperty,
                     QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()));
}

void returnScrollPosition(QMdiArea* area, const QMdiSubWindow* sub) {
    const QVariant was = sub->property(scrollProperty);
    if (was.isValid()) {
        area->horizontalScrollBar()->setValue(was.toPoint().x());
        area->verticalScrollBar()->setValue(was.toPoint().y());
    }
    // The area works out its scroll range again when its size changes: the
    // hidden window no longer counts. Qt offers no other way to ask for it.
    // A resize to the size it already has is safe: beside the range, the
    // area refits maximised children whose size differs from it (none does),
    // lines up minimised ones at its bottom edge (where they already are),
    // and tiles its children anew only when they were tiled, which the
    // program never does.
    QResizeEvent resize(area->viewport()->size(), area->viewport()->size());
    QCoreApplication::sendEvent(area->viewport(), &resize);
}
